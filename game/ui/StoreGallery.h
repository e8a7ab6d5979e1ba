#pragma once
// The store's views for screenshots (--screen): each section of the store scrolled into view, the
// aircraft panel, the spinner, and the conversion offer with gems to convert.
#include <string>

namespace tarvik {

class StoreGallery {
 public:
  static const char* const* Names(int* count);
  // True when `name` is one of the views above (it is then on view).
  static bool Show(const std::string& name);
};

}  // namespace tarvik
