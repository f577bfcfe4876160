// A stored form whose memory runs out as it is written, in a forked child
// under a limit on its address space.
#include <gtest/gtest.h>

#include <QImage>
#include <optional>

#include "platform/hosting/stored_form.h"
#include "support/errors.h"
#include "support/memory_limit.h"

namespace {

using platform::ErrorNumber;
using platform::PropertyBag;
using platform::StoredForm;
using testsupport::errorOf;

TEST(StoredFormTest, APictureThatCannotBeWrittenForWantOfMemoryIsRefusedNotWrittenEmpty) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "under AddressSanitizer a limited address space cannot make an allocation fail";
  // Larger than any free memory that the earlier tests can have left in the
  // heap, which the limit does not count: a copy that found room would be
  // made by a thread pool, which the child lacks.
  QImage image(6000, 4000, platform::kPixelFormat);
  image.fill(0xFF00FF00u);
  PropertyBag bag;
  bag.writeProperty(QStringLiteral("Picture"), platform::Picture::fromImage(image));
  StoredForm form;
  form.addControl(QStringLiteral("IPCH"), bag);
  // Room for the text of a form, not for a copy of the picture.
  const int error = testsupport::resultUnderMemoryLimit(1 << 20, [&] {
    const std::optional<ErrorNumber> raised = errorOf([&] { form.toText(); });
    return raised ? static_cast<int>(*raised) : 0;
  });
  EXPECT_EQ(error, static_cast<int>(ErrorNumber::OutOfMemory));
}

}  // namespace
