-- Tables the data module names (a dataset's default text) but that no
-- window reads or writes yet. They are shipped so that every dataset of the
-- data module opens; the layouts are ours.

-- database: main

-- Order headers as billed: the order header's 59 columns.
CREATE TABLE CAPPEDFAT LIKE CAPPED;

-- ICMS and ST rates per state.
CREATE TABLE ICMSST (
  UF VARCHAR(2) NOT NULL,
  PERICMS DOUBLE PRECISION,
  PERST DOUBLE PRECISION,
  PRIMARY KEY (UF)
);

-- database: trans

-- ICMS and ST rates per state (the copy that travels to salespeople).
CREATE TABLE ICMSST (
  UF VARCHAR(2) NOT NULL,
  PERICMS DOUBLE PRECISION,
  PERST DOUBLE PRECISION,
  PRIMARY KEY (UF)
);

-- Customers of a customer group under a class goal (COTACLASSE.ID).
CREATE TABLE COTACLASSECLIGRU (
  ID INTEGER NOT NULL,
  IDCOTA INTEGER,
  CODCLI INTEGER,
  CODGRU INTEGER,
  PRIMARY KEY (ID)
);
