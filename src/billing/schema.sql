-- Billing's own tables (the billing tables proper are created by the start-up).

-- database: local

-- Excel column map of the title settlement from a sheet, per program user.
-- The settlement window also creates it when missing, with this same layout.
CREATE TABLE BAIDEBCLIEXC (
  CAMPO INTEGER NOT NULL,
  DESCRICAO VARCHAR(30),
  COLUNANOEXCEL INTEGER,
  PRIMARY KEY (CAMPO)
);
