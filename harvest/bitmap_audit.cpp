/*
 * Reports through the caller's message function each numbered flag bitmap, numbered by list
 * position, whose packed file age is not positive.
 */
#include "harvest/bitmap_audit.h"

#include "harvest/file_age.h"
#include "harvest/flag_files.h"

void AuditFlagBitmaps(std::span<const std::string> names, const ShowMessageFn& showMessage) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string bitmapName = FlagBitmapName(static_cast<int>(i), names[i]);
    if (FileAge(std::string(kFlagBitmapFolder) + bitmapName) > 0) continue;
    showMessage(bitmapName);
  }
}
