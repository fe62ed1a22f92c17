-- Orders: header, items, discount cascades, number reservations and the
-- order windows' own tables. Quote, warranty, bonus and consignment tables
-- repeat the layouts of CAPPED, IMPPED, PERMUL and PERMULFIN column for column.

-- database: main

-- Order headers, 59 columns (the exchange's order-header layout).
CREATE TABLE CAPPED (
  PEDIDO INTEGER NOT NULL,
  PEDIDOREP VARCHAR(20),
  PEDIDOVENDEDOR INTEGER,
  CODIGOVENDEDOR INTEGER,
  CODIGOCLIENTE INTEGER,
  CODIGOFORNECEDOR INTEGER,
  CODIGOTRANSPORTADORA INTEGER,
  DATAPEDIDO DATE,
  DATAENTREGA VARCHAR(20),
  COMPRADOR VARCHAR(40),
  FORMAPAGAMENTO VARCHAR(50),
  OBSERVACAO BLOB SUB_TYPE 0 SEGMENT SIZE 80,
  OBSERVACAONOTA VARCHAR(90),
  CONDICAOPAGAMENTO VARCHAR(50),
  VALORPEDIDO FLOAT,
  VALORENTREGUE FLOAT,
  VALORCOMISSAO FLOAT,
  SALDOPEDIDO FLOAT,
  SALDOCOMISSAO FLOAT,
  LANCADO INTEGER,
  COLECAO VARCHAR(60),
  TOTIPI FLOAT,
  REAJUSTE INTEGER,
  REAJUSTECONDICIONAL VARCHAR(3),
  TOTDES FLOAT,
  DESMUL VARCHAR(80),
  COMISSAOVENDEDOR FLOAT,
  COMISSAOPAGAVENDEDOR FLOAT,
  PERCAPL FLOAT,
  FORMAAPL VARCHAR(3),
  QTDTOTAL FLOAT,
  ESTADO INTEGER,
  TABELA VARCHAR(60),
  PEDSEQREP INTEGER,
  TABIND INTEGER,
  BORDERO INTEGER,
  FRETE VARCHAR(15),
  CANCELADO INTEGER,
  MOTIVO VARCHAR(90),
  COTA INTEGER,
  PERAJU FLOAT,
  DIF FLOAT,
  TOTSUBTRI FLOAT,
  DIFIPI FLOAT,
  PERFAT FLOAT,
  PERCOMREP FLOAT,
  REFERENCIA VARCHAR(60),
  PERNFPF FLOAT,
  VALORPF FLOAT,
  VALORPD FLOAT,
  SEL VARCHAR(1),
  VALDESDIG FLOAT,
  ORDCOM VARCHAR(15),
  PERCOMVEN FLOAT,
  PROGRAMADO INTEGER,
  DATAPROGRAMACAO DATE,
  ENTFAT INTEGER,
  VALPEDCOM FLOAT,
  REDESPACHE INTEGER,
  PRIMARY KEY (PEDIDO)
);

-- Order items, 39 columns; quantities per size in T1 to T15.
CREATE TABLE IMPPED (
  PEDIDO INTEGER NOT NULL,
  FORNECEDOR INTEGER NOT NULL,
  CLASSE INTEGER NOT NULL,
  SEQUSUARIO INTEGER NOT NULL,
  COR VARCHAR(30) NOT NULL,
  SEQ INTEGER NOT NULL,
  ITEM INTEGER,
  PRODUTO VARCHAR(20),
  QTDTOTAL FLOAT,
  PRECOUNITARIO FLOAT,
  PRECOTOTAL FLOAT,
  DESCRICAO VARCHAR(250),
  TIPO VARCHAR(1),
  T1 FLOAT,
  T2 FLOAT,
  T3 FLOAT,
  T4 FLOAT,
  T5 FLOAT,
  T6 FLOAT,
  T7 FLOAT,
  T8 FLOAT,
  T9 FLOAT,
  T10 FLOAT,
  T11 FLOAT,
  T12 FLOAT,
  T13 FLOAT,
  T14 FLOAT,
  T15 FLOAT,
  PERCDES FLOAT,
  IPI FLOAT,
  IPIPER FLOAT,
  VALORDIGITADO FLOAT,
  DES VARCHAR(90),
  COMPLEMENTO VARCHAR(30),
  UNIDADE VARCHAR(4),
  SUBTRI FLOAT,
  VALLIQCOMIMP FLOAT,
  CODESC INTEGER,
  COMDES BLOB SUB_TYPE 0 SEGMENT SIZE 80,
  PRIMARY KEY (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ)
);

-- Order-level discount cascade, applied in SEQ order.
CREATE TABLE PERMULFIN (
  PEDIDO INTEGER NOT NULL,
  SEQ INTEGER NOT NULL,
  PERCENTUAL FLOAT NOT NULL,
  PRIMARY KEY (PEDIDO, SEQ)
);

-- An order's commission split among salespeople.
CREATE TABLE RATCOM (
  PEDIDO INTEGER NOT NULL,
  VENDEDOR INTEGER NOT NULL,
  COMISSAO DOUBLE PRECISION,
  PRIMARY KEY (PEDIDO, VENDEDOR)
);

-- Load orders, one row per order item loaded.
-- The load-order window also creates it when missing, with this same layout.
CREATE TABLE ORDCAR (
  ORDCAR INTEGER NOT NULL,
  PEDNOMCLI VARCHAR(120) NOT NULL,
  ITEM INTEGER NOT NULL,
  ORDCOM VARCHAR(30),
  DATAENTREGA DATE,
  DATACARREGAMENTO DATE,
  OBS BLOB SUB_TYPE 0 SEGMENT SIZE 10,
  CODPRO VARCHAR(20),
  DESPRO VARCHAR(250),
  EMBALAGEM VARCHAR(20),
  QTD FLOAT,
  VALUNI FLOAT,
  VALTOT FLOAT,
  PESUNI FLOAT,
  PESTOT FLOAT,
  DATFAT DATE,
  PRIMARY KEY (ORDCAR, PEDNOMCLI, ITEM)
);

-- Consignments: nothing writes these four tables; the manufacturer deletion clears them.
-- Consignment header, one row per document (the order header's 59 columns).
CREATE TABLE CONSIGCAP LIKE CAPPED;

-- Consignment items (the order item's 39 columns).
CREATE TABLE CONSIGCOR LIKE IMPPED;

-- Consignment item discount cascade; ITEM 999999 marks rows of an item not yet saved.
CREATE TABLE CONSIGPERMUL LIKE ORCPERMUL;

-- Consignment discount cascade over the whole document.
CREATE TABLE CONSIGPERMULFIN LIKE PERMULFIN;

-- database: trans

-- Order-number reservations; inserting a number already taken must fail.
CREATE TABLE CONTPED (
  PEDIDO INTEGER NOT NULL,
  PRIMARY KEY (PEDIDO)
);

-- Order products control: opened by the start-up check, never created by it.
-- No writer or reader of it exists yet; this minimal layout only lets the check open it.
CREATE TABLE CONPEDPRO (
  ID INTEGER NOT NULL,
  PEDIDO INTEGER,
  CODREP INTEGER,
  CODPRO VARCHAR(20),
  QTDTOTAL FLOAT,
  PRIMARY KEY (ID)
);

-- database: local

-- Discount percentages typed for the item being entered, not yet applied.
CREATE TABLE PERMULTEM (
  SEQ INTEGER NOT NULL,
  PERCENTUAL FLOAT,
  PRIMARY KEY (SEQ)
);

-- Local copy of an order header sent with a sending price table (same layout as the main CAPPED).
-- The dispatch window also creates it when missing, with this same layout.
CREATE TABLE CAPPED LIKE CAPPED;

-- Local copy of that order's items (same layout as the main IMPPED).
-- The dispatch window also creates it when missing, with this same layout.
CREATE TABLE IMPPED LIKE IMPPED;

-- Excel column map of the item imports of orders, quotes, warranty claims and bonus shipments.
-- The import panels also create it when missing, with this same layout.
CREATE TABLE IMPPEDEXC (
  CAMPO INTEGER NOT NULL,
  DESCRICAO VARCHAR(30),
  COLUNANOEXCEL INTEGER,
  PRIMARY KEY (CAMPO)
);
