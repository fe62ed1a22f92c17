-- E-mail settings and contacts. The program never creates these two tables:
-- an installation ships them.

-- database: main

-- Mail settings per program user name ("SEM USUARIO" without login).
-- No key: readers take the last row of a name. SENHA has room for the protected form of the password.
CREATE TABLE CONFEMAIL (
  USUARIO VARCHAR(80) NOT NULL,
  PORTA INTEGER,
  NOMEREMETENTE VARCHAR(100),
  EMAIL VARCHAR(100),
  REQUERAUTENTICACAO INTEGER,
  CONEXAOSEGURA INTEGER,
  SMTP VARCHAR(100),
  SERVIDOR INTEGER,
  SENHA VARCHAR(500)
);

-- E-mail address book, independent of the customers.
CREATE TABLE EMACON (
  CODIGO INTEGER NOT NULL,
  NOME VARCHAR(90),
  EMAIL VARCHAR(100),
  ORIGEM INTEGER,
  CODORI INTEGER,
  PRIMARY KEY (CODIGO)
);
