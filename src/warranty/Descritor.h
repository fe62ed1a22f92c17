#pragma once
#include "docwindow/Descritor.h"

namespace warranty {

// The warranty claim on the shared document window (067, items 068).
const docwindow::Descritor& descritorGarantia();

}  // namespace warranty
