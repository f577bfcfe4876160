#pragma once

namespace imaging {

// Tells the user that a picture is beyond what an image routine can hold.
void reportImageTooLarge();

}  // namespace imaging
