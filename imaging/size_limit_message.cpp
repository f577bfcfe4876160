/*
 * Hands platform::msgBox a fixed notice that the image is too large to process and that a smaller
 * one should be loaded.
 */
#include "size_limit_message.h"

#include <QString>

#include "platform/dialogs/message_box.h"

namespace imaging {

void reportImageTooLarge() {
  platform::msgBox(QStringLiteral("Image too large to process. Please try loading a smaller image."));
}

}  // namespace imaging
