-- Bonus shipments: the order tables' layouts under their own names and numbering.

-- database: main

-- Bonus shipment header, one row per document (the order header's 59 columns).
CREATE TABLE BONIFCAP LIKE CAPPED;

-- Bonus shipment items (the order item's 39 columns).
CREATE TABLE BONIFCOR LIKE IMPPED;

-- Bonus shipment item discount cascade; ITEM 999999 marks rows of an item not yet saved.
CREATE TABLE BONIFPERMUL LIKE ORCPERMUL;

-- Bonus shipment discount cascade over the whole document.
CREATE TABLE BONIFPERMULFIN LIKE PERMULFIN;

-- Bonus shipment number reservations; inserting a number already taken must fail.
CREATE TABLE BONIFCONT LIKE ORCCONT;
