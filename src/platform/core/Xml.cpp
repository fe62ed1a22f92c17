/*
 * Turns the error an XML reader stopped on into a Portuguese reason that a caller can put after
 * its own words. The kind of error decides first; only a document that is not well formed needs
 * its Qt message looked up, because that one kind covers many causes. The function keeps no state
 * between calls and does not move the reader.
 */
#include "platform/core/Xml.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace core {

QString erroXml(const QXmlStreamReader& leitor) {
  switch (leitor.error()) {
    case QXmlStreamReader::NoError:
      return {};
    case QXmlStreamReader::PrematureEndOfDocumentError:
      return QStringLiteral("o documento termina antes do fim (o arquivo está incompleto ou foi cortado)");
    case QXmlStreamReader::UnexpectedElementError:
      return QStringLiteral("há um elemento inesperado no documento");
    case QXmlStreamReader::CustomError: {
      // Whoever raised a custom error wrote this text, so it passes through as it stands, less its
      // closing full stops: "abc.." gives "abc".
      QString texto = leitor.errorString();
      while (texto.endsWith(QLatin1Char('.'))) texto.chop(1);
      return texto;
    }
    case QXmlStreamReader::NotWellFormedError:
      break;
  }
  // Qt's text, as it stands or as its catalogue put it, told by what it means
  static const std::pair<const char*, const char*> textos[] = {
      {"Extra content at end of document.", "há conteúdo depois do fim do documento"},
      {"Self-referencing entity detected.", "uma entidade do documento se refere a si mesma"},
      {"Entity expands to more characters than the entity expansion limit.",
       "uma entidade do documento se expande além do limite permitido"},
      {"Invalid document.", "o arquivo não é um documento XML"},
      {"Expected character data.", "faltam os dados de texto onde eram esperados"},
      {"Invalid entity value.", "o valor de uma entidade é inválido"},
      {"Invalid XML version string.", "a versão do XML é inválida"},
      {"Unsupported XML version.", "a versão do XML não é suportada"},
      {"Encountered incorrectly encoded content.", "há caracteres que não estão na codificação declarada"},
      {"Sequence ']]>' not allowed in content.", "a sequência ']]>' não é permitida no conteúdo"},
      {"Invalid attribute in XML declaration.", "há um atributo inválido na declaração XML"},
      {"Standalone accepts only yes or no.", "standalone aceita só yes ou no"},
      {"Illegal namespace declaration.", "há uma declaração de namespace inválida"},
      {"Invalid XML character.", "há um caractere que não é permitido em XML"},
      {"Start tag expected.", "era esperado o início de um elemento"},
      {"Invalid XML name.", "há um nome de elemento ou atributo inválido"},
      {"Invalid character reference.", "há uma referência a caractere inválida"},
      {"NDATA in parameter entity declaration.", "há NDATA numa declaração de entidade de parâmetro"},
      {"XML declaration not at start of document.", "a declaração XML não está no início do documento"},
      {"Invalid processing instruction name.", "há uma instrução de processamento com nome inválido"},
      {"Opening and ending tag mismatch.", "o fechamento de um elemento não combina com a sua abertura"},
  };
  // The message may come in English or in the language of an installed translator, so a row is
  // tried both as written and through the QXmlStream translation context. The whole text must
  // match: a message with a name filled into it finds no row.
  const QString dito = leitor.errorString();
  for (const auto& [ingles, portugues] : textos)
    if (dito == QLatin1String(ingles) || dito == QCoreApplication::translate("QXmlStream", ingles))
      return QString::fromUtf8(portugues);
  // Reached by messages the table lacks, so a badly formed document still yields a reason.
  return QStringLiteral("o documento XML está mal formado");
}

}  // namespace core
