#pragma once
// Qt's PDF engine packs every page content, picture and font with zlib at
// its default level (6), and on a large plan that packing was 40 % of the
// print. While a Tpdfkompression lives, zlib streams that this thread opens
// at the default level are opened at level 4 instead: the same bytes
// unpacked, packed three times as fast, some 7 % larger. The engine reaches
// zlib through deflateInit_, which the program defines and hands on to
// zlib's own (calls of other threads and explicit levels pass unchanged).

namespace platform {

class Tpdfkompression {
public:
    Tpdfkompression();
    ~Tpdfkompression();
    Tpdfkompression(const Tpdfkompression&) = delete;
    Tpdfkompression& operator=(const Tpdfkompression&) = delete;

private:
    int alt_;
};

// The level the last zlib stream opened at the default level got
// (Z_DEFAULT_COMPRESSION, -1, outside a Tpdfkompression), -2 while none has:
// tests see the engine's streams come past.
int pdfkompression_zuletzt();

} // namespace platform
