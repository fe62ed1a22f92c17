-- database: trans
-- The adjust panel's boxes of the document windows, per manufacturer
-- ("não incida sobre os itens", "sem ipi", "sem sub.tributária"; 'S' ticked).
-- Kept apart from PAREMP, whose positions 11, 15 and 34 are the
-- manufacturer's own options.
CREATE TABLE AJUSTEDOC (
  CODREP INTEGER NOT NULL,
  INCITENS CHAR(1),
  SEMIPI CHAR(1),
  SEMST CHAR(1),
  PRIMARY KEY (CODREP)
);
