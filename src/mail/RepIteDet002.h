#pragma once
#include <QStringList>
#include <optional>

#include "app/Form.h"
#include "mail/Configuracao.h"
#include "mail/Envio.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace ui {
class DataGrid;
class Panel;
}  // namespace ui

// Window 002: the one place where a mail is composed and sent, by SMTP
// ("ENVIAR") or handed to the desktop's mail client. Openers write the
// attachment list Anexo<nnn>.TXT and set the fields below before showing
// it; the menu opens it empty. The attached orders are marked sent and the
// mail is logged only once it went.
class TRepForDet002 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(QString edtTo READ para WRITE setPara)
  Q_PROPERTY(QString edtSubject READ assunto WRITE setAssunto)
  Q_PROPERTY(QString ComCopia READ copia WRITE setCopia)
  Q_PROPERTY(QString edtBCC READ copiaOculta WRITE setCopiaOculta)
  Q_PROPERTY(QString Memo1 READ corpo WRITE setCorpo)
  Q_PROPERTY(int NaoVerAnexo MEMBER NaoVerAnexo)
  Q_PROPERTY(QString Anexo MEMBER Anexo)
  Q_PROPERTY(int NaoFazAss MEMBER NaoFazAss)
  Q_PROPERTY(int CliRep MEMBER CliRep)
  Q_PROPERTY(int RetornaImediato MEMBER RetornaImediato)
  Q_PROPERTY(int PedEnv MEMBER PedEnv)
  Q_PROPERTY(int EnvCli MEMBER EnvCli)
  Q_PROPERTY(int EnvRep MEMBER EnvRep)
  Q_PROPERTY(int UmPorDestinatario MEMBER UmPorDestinatario)
  Q_PROPERTY(int EmailDoPedido MEMBER EmailDoPedido)
  Q_PROPERTY(int Enviado MEMBER Enviado)

 public:
  explicit TRepForDet002(QWidget* parent = nullptr);

  // Fields an opener sets.
  int NaoVerAnexo = 0;     // 9: attach Anexo alone, not the list file
  QString Anexo;
  int NaoFazAss = 0;       // 1: the body already carries its signature
  // The mail client's mails: 0 to the manufacturer, else to the customer
  // (an SMTP send tells a customer's address itself).
  int CliRep = 0;
  int RetornaImediato = 0; // 9: the window closes once the mail went
  int PedEnv = 0, EnvCli = 0, EnvRep = 0;
  // 1: a mailing, one message for each address of the To field.
  int UmPorDestinatario = 0;
  // An order's e-mail: the order number, with its PDF in Anexo. The window
  // fills in the customer's address, subject and body (those the opener
  // left empty), attaches the PDF alone, counts the mail as the customer's
  // and closes once it went.
  int EmailDoPedido = 0;
  // Read back by openers: the messages that went (or were handed over).
  int Enviado = 0;

  int CodUsu002 = 0;
  QString NomUsu002;
  int JaFez = 0;
  int TipCam = 0;  // the field a picker fills: 1 To, 2 CC, 3 BCC

  QLineEdit* edtTo;
  QLineEdit* edtSubject;
  QLineEdit* ComCopia;
  QLineEdit* edtBCC;
  QPlainTextEdit* Memo1;
  QListWidget* lvFiles;
  QPushButton* Envia;          // "ENVIAR"
  QPushButton* SpeedButton4;   // "Enviar p/email padrão"
  QPushButton* SpeedButton13;  // "Outlook": the default client, with the copies
  QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;  // "F2": e-mail contacts
  QToolButton *SpeedButton7, *SpeedButton8;                 // "F3": the customer's contacts
  QPushButton* btnAttachment;  // "Anexar arquivos"
  QPushButton* BitBtn3;        // "Ver anexo"
  QPushButton* BitBtn2;        // "Del.anexo"
  QPushButton* MudCon;         // "Configuração"
  QPushButton* SpeedButton10;  // "Contatos"
  QPushButton* SpeedButton11;  // "Assinatura"
  ui::Panel* TelEmaCon;        // e-mail contacts picker
  ui::DataGrid* DBGridEmaCon;
  ui::Panel* TelConCli;        // the customer's contacts picker
  ui::DataGrid* DBGridConCli;
  QWidget* PainelEspera;       // the busy bar while sending

  // The attachments, local paths in order.
  const QStringList& anexos() const { return m_anexos; }
  // The settings read at activation (nullopt: none for the user).
  const std::optional<mail::ConfEmail>& configuracao() const { return m_conf; }

  void EnviaClick();
  void SpeedButton4Click();
  void SpeedButton13Click();
  void abreContatosEmail(int campo);   // F2
  void abreContatosCliente(int campo); // F3
  void selecionaContato(ui::DataGrid* grade);
  void btnAttachmentClick();
  void BitBtn3Click();
  void BitBtn2Click();
  void MudConClick();
  void SpeedButton10Click();
  void SpeedButton11Click();
  // The signature step of the first entry into the To field.
  void AnexaAssinatura();

  QString para() const;
  void setPara(const QString& s);
  QString assunto() const;
  void setAssunto(const QString& s);
  QString copia() const;
  void setCopia(const QString& s);
  QString copiaOculta() const;
  void setCopiaOculta(const QString& s);
  QString corpo() const;
  void setCorpo(const QString& s);

 protected:
  void FormActivate() override;

 private:
  // The order e-mail's fields; false (the window closing) when the order
  // or its PDF is missing.
  bool preparaEmailDoPedido();
  void leConfiguracao();
  void carregaAssinatura();
  void mostraAnexos();
  void adicionaAnexo(const QString& caminho);
  mail::Composicao composicao() const;
  void aposEnvio(bool fechar);
  void entregaAoCliente(bool completo);

  int m_codUsu = 0;
  std::optional<mail::ConfEmail> m_conf;
  std::optional<QString> m_assinatura;
  bool m_assinaturaIlegivel = false;
  QStringList m_anexos;
};
