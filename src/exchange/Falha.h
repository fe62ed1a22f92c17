#pragma once
#include <QString>
#include <stdexcept>

namespace exchange {

// A failure of the order exchange with its text for the user (Portuguese).
class Falha : public std::runtime_error {
 public:
  explicit Falha(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
  const QString& texto() const { return m_texto; }

 private:
  QString m_texto;
};

}  // namespace exchange
