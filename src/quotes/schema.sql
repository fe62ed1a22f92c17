-- Quotes: the order tables' layouts under their own names and numbering.

-- database: main

-- Quote header, one row per document (the order header's 59 columns).
CREATE TABLE ORCCAP LIKE CAPPED;

-- Quote items (the order item's 39 columns).
CREATE TABLE ORCCOR LIKE IMPPED;

-- Quote item discount cascade; ITEM 999999 marks rows of an item not yet saved.
CREATE TABLE ORCPERMUL (
  PEDIDO INTEGER NOT NULL,
  ITEM INTEGER NOT NULL,
  PRODUTO VARCHAR(30) NOT NULL,
  COR VARCHAR(60) NOT NULL,
  SEQ INTEGER NOT NULL,
  PERCENTUAL DOUBLE PRECISION NOT NULL,
  PRIMARY KEY (PEDIDO, ITEM, PRODUTO, COR, SEQ)
);

-- Quote discount cascade over the whole document.
CREATE TABLE ORCPERMULFIN LIKE PERMULFIN;

-- Quote number reservations; inserting a number already taken must fail.
CREATE TABLE ORCCONT (
  PEDIDO INTEGER NOT NULL,
  PRIMARY KEY (PEDIDO)
);

-- The date a quote was cancelled, while it stays cancelled.
CREATE TABLE ORCCAN (
  PEDIDO INTEGER NOT NULL,
  DATA DATE NOT NULL,
  PRIMARY KEY (PEDIDO)
);
