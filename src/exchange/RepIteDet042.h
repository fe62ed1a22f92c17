#pragma once
#include "exchange/JanelaEnvio.h"

// Window 042: orders sent to the central office by FTP.
class TRepForDet042 : public exchange::JanelaEnvio {
  Q_OBJECT
 public:
  explicit TRepForDet042(QWidget* parent = nullptr);
};
