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

-- database: main

-- What each invoice posting (SEQ 0) and each title settlement (the title's
-- SEQ) changed in its order, so that undoing it gives back exactly that:
-- the money figures by their change (after minus before), the figures the
-- write set by their value before and after it; of a settlement also the
-- title's value before it, the title that kept a part payment's rest and
-- the SEQs of its commission movements. Billing makes it on installations
-- made before it.
CREATE TABLE BAIXACAP (
  REP INTEGER NOT NULL,
  NF VARCHAR(20) NOT NULL,
  SEQ INTEGER NOT NULL,
  PEDIDO INTEGER NOT NULL,
  LANCADO INTEGER,
  VALORENTREGUE DOUBLE PRECISION,
  SALDOPEDIDO DOUBLE PRECISION,
  SALDOCOMISSAO DOUBLE PRECISION,
  VALORCOMISSAO DOUBLE PRECISION,
  COMISSAOVENDEDOR DOUBLE PRECISION,
  PAGOSEMMOVIMENTO DOUBLE PRECISION,
  PERCOMREPANT DOUBLE PRECISION,
  PERCOMREP DOUBLE PRECISION,
  PERCOMVENANT DOUBLE PRECISION,
  PERCOMVEN DOUBLE PRECISION,
  DATAPROGRAMACAOANT DATE,
  DATAPROGRAMACAO DATE,
  CONDICAOPAGAMENTOANT VARCHAR(50),
  CONDICAOPAGAMENTO VARCHAR(50),
  CODIGOTRANSPORTADORAANT INTEGER,
  CODIGOTRANSPORTADORA INTEGER,
  ORDCOMANT VARCHAR(30),
  ORDCOM VARCHAR(30),
  VALORTITULO DOUBLE PRECISION,
  SEQRESTO INTEGER,
  SEQMOVINI INTEGER,
  SEQMOVFIM INTEGER,
  PRIMARY KEY (REP, NF, SEQ)
);
