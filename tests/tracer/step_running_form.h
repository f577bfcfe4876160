#pragma once

#include "tracer/form1.h"

namespace testsupport {

// The main window with its step runner exposed, so that a test can act while
// a step runs.
class StepRunningForm : public tracer::Form1 {
 public:
  using tracer::Form1::Form1;
  using tracer::Form1::runUserStep;
};

}  // namespace testsupport
