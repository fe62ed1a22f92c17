-- Warranty claims: the order tables' layouts, kept in the transfer database.

-- database: trans

-- Warranty claim header, one row per document (the order header's 59 columns).
CREATE TABLE GARCAP LIKE CAPPED;

-- Warranty claim items (the order item's 39 columns).
CREATE TABLE GARCOR LIKE IMPPED;

-- Warranty claim item discount cascade; ITEM 999999 marks rows of an item not yet saved.
CREATE TABLE GARPERMUL LIKE ORCPERMUL;

-- Warranty claim discount cascade over the whole document.
CREATE TABLE GARPERMULFIN LIKE PERMULFIN;

-- Warranty claim number reservations; inserting a number already taken must fail.
CREATE TABLE GARCONT LIKE ORCCONT;
