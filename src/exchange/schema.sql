-- Order exchange.

-- database: trans

-- The central office's exchange FTP server, one row (CODIGO 1); SENHA holds the protected password.
CREATE TABLE CONREM (
  CODIGO INTEGER NOT NULL,
  SERVIDOR VARCHAR(100),
  PORTA INTEGER,
  USUARIO VARCHAR(60),
  SENHA VARCHAR(500),
  PRIMARY KEY (CODIGO)
);

-- database: local

-- Windows registered as open, so that Minimiza can minimise them all.
CREATE TABLE PROGRAMASABERTOS (
  CODIGO INTEGER NOT NULL,
  NOMEPROGRAMA VARCHAR(40),
  PRIMARY KEY (CODIGO)
);
