#pragma once

// The order tables the phone and the office share in SQLite: the staging
// file of received orders and the data package the office builds hold
// them with the same columns and declared types (the phone reads both).
namespace exchange::celular::tabelas {

inline constexpr const char* kPerMulFin =
    "create table PERMULFIN (PEDIDO integer not null, CODVEN INTEGER, SEQ INTEGER, PERCENTUAL FLOAT, "
    "primary key (PEDIDO, SEQ))";
inline constexpr const char* kPerMul =
    "create table PERMUL (PEDIDO integer not null, CODVEN INTEGER, ITEM INTEGER, PRODUTO VARCHAR(20), "
    "COR VARCHAR(20), SEQ INTEGER, PERCENTUAL FLOAT, primary key (PEDIDO, PRODUTO, COR, SEQ))";
inline constexpr const char* kCorPed =
    "create table CORPED (SEQ integer not null, PEDIDO INTEGER, ITEM INTEGER, CODVEN INTEGER, CODEMP INTEGER, "
    "CLASSE INTEGER, SEQUSUARIO INTEGER, CODPRO TEXT(20), DESPRO TEXT(250), IPI FLOAT, ST FLOAT, DESVAL FLOAT, "
    "DESPER FLOAT, QUANTIDADE FLOAT, VALBRU FLOAT, VALUNI FLOAT, VALTOT FLOAT, TIPO TEXT(1), T1 Float, T2 Float, "
    "T3 Float, T4 Float, T5 Float, T6 Float, T7 Float, T8 Float, T9 Float, T10 Float, T11 Float, T12 Float, "
    "T13 Float, T14 Float, T15 Float, DesMul VARCHAR(80), COR TEXT(30), primary key (SEQ))";
inline constexpr const char* kCapPed =
    "create table CapPed (PEDIDO integer not null, CODEMP INTEGER, CODCLI INTEGER, CODVEN INTEGER, DATPED DATE, "
    "CNPJCLI TEXT(18), COLECAO TEXT(40), OB1 TEXT(60), OB2 TEXT(60), NOMCLI TEXT(120), FORPAG TEXT(50), "
    "TABELA TEXT(60), CONPAG TEXT(60), DESVAL FLOAT, DESPER FLOAT, QTDTOT FLOAT, VALTOT FLOAT, SEL TEXT(1), "
    "DESMUL TEXT(80), ENVIADO TEXT(1), CodTra Integer, primary key (PEDIDO))";
// The staging file declares the state TEXT(2), the package TEXT(90).
#define REPPELM_CELULAR_CLIENTES(UF)                                                                             \
  "create table Clientes (CODIGO integer not null, NOME TEXT(120), NOMEFAN TEXT(120), CONTATO TEXT(30), "      \
  "TELEFONE TEXT(30), CELULAR TEXT(30), EMAIL TEXT(100), CNPJ TEXT(18), IE TEXT(18), ENDERECO TEXT(90), "       \
  "BAIRRO TEXT(60), CIDADE TEXT(90), UF " UF ", NUMERO TEXT(20), COMPLEMENTO TEXT(60), CEP TEXT(09), "          \
  "DATA DATE, CLIENTENOVO TEXT(01), primary key (CODIGO))"
inline constexpr const char* kClientesRecebidos = REPPELM_CELULAR_CLIENTES("TEXT(2)");
inline constexpr const char* kClientesPacote = REPPELM_CELULAR_CLIENTES("TEXT(90)");
#undef REPPELM_CELULAR_CLIENTES

}  // namespace exchange::celular::tabelas
