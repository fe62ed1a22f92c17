-- Order tracking: the indexes of the order searches by period and by
-- customer. The searches also make them at first use on older
-- installations (the invoices' one there too: NFPED is made at start-up).

-- database: main

CREATE INDEX CAPPED_DATAPEDIDO ON CAPPED (DATAPEDIDO);
CREATE INDEX CAPPED_CODIGOCLIENTE ON CAPPED (CODIGOCLIENTE);
