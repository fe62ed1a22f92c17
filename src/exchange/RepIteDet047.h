#pragma once
#include "exchange/JanelaEnvio.h"

// Window 047: orders sent to the central office through the cloud folder.
class TRepForDet047 : public exchange::JanelaEnvio {
  Q_OBJECT
 public:
  explicit TRepForDet047(QWidget* parent = nullptr);
};
