#pragma once
// A picture's bitmap, decoded from its bytes once and kept until the picture
// changes, for painters that show the same picture on every paint.
#include <cstdint>

#include "framework/bitmap_win.h"
#include "framework/picture.h"

namespace qm {

class PictureBitmap {
public:
    // The picture decoded; empty for an empty picture or bytes the platform
    // cannot read.
    const TBitmap& Of(const TPicture& picture) {
        if (picture.Revision() != revision_) {
            revision_ = picture.Revision();
            image_.Clear();
            if (!picture.Empty()) image_.LoadFromBytes(picture.Data());
        }
        return image_;
    }

private:
    uint64_t revision_ = 0;
    TBitmap image_;
};

} // namespace qm
