-- Excel column maps of the import windows (one row per field, filled by the
-- windows themselves).

-- database: main

-- Excel column map of the customer import (37 fields).
CREATE TABLE IMPCLIEXC (
  CODIGO INTEGER NOT NULL,
  DESCRICAO VARCHAR(30),
  COLUNANOEXCEL INTEGER,
  PRIMARY KEY (CODIGO)
);

-- Excel column map of the product import, one map per manufacturer (29 fields).
CREATE TABLE IMPPROEXC (
  REPRESENTADA INTEGER NOT NULL,
  CAMPO INTEGER NOT NULL,
  DESCRICAO VARCHAR(60),
  COLUNANOEXCEL INTEGER,
  PRIMARY KEY (REPRESENTADA, CAMPO)
);

-- Excel column map of the order-header import.
-- The import window also creates it when missing, with this same layout.
CREATE TABLE IMPLAQ (
  CODIGO INTEGER NOT NULL,
  DESCRICAO VARCHAR(30),
  COLUNANOEXCEL INTEGER,
  PRIMARY KEY (CODIGO)
);

-- Excel column map of the order import by customer-group rule.
-- The import window also creates it when missing, with this same layout.
CREATE TABLE IMPPEDREG (
  CODIGO INTEGER NOT NULL,
  DESCRICAO VARCHAR(30),
  COLUNANOEXCEL INTEGER,
  PRIMARY KEY (CODIGO)
);

-- database: trans

-- Excel column map of the postal-code import.
-- The import window also creates it when missing, with this same layout.
CREATE TABLE IMPCEP (
  CODIGO INTEGER NOT NULL,
  DESCRICAO VARCHAR(30),
  COLUNANOEXCEL INTEGER,
  PRIMARY KEY (CODIGO)
);
