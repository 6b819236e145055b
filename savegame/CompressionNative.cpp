// Which backend the document uses unless told otherwise; set when Dravik
// is configured (DRAVIK_COMPRESSION).
#include "savegame/Compression.h"

namespace dravik {

#if !DRAVIK_HAVE_LIBDEFLATE
std::shared_ptr<ICodec> LibdeflateCodec() {
    return nullptr;
}
#endif

std::shared_ptr<ICodec> NativeCodec() {
#if DRAVIK_HAVE_LIBDEFLATE
    return LibdeflateCodec();
#else
    return ZlibCodec();
#endif
}

}  // namespace dravik
