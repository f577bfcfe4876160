#pragma once

#include "tracer/form1.h"

namespace testsupport {

// The main window with its gate exposed, so that a test can see what runs and
// act while it runs.
class StepRunningForm : public tracer::Form1 {
 public:
  using tracer::Form1::Form1;
  using tracer::Form1::runGate;
  using tracer::Form1::runGated;
};

}  // namespace testsupport
