#include "store/code_page.h"

#include <QStringDecoder>
#include <QtEndian>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>

namespace ardeva::store {

namespace {

// Writes the UTF-8 of a character of the Basic Multilingual Plane, three bytes at most, and
// returns its length.
quint8 writeUtf8(char16_t c, char* out) {
  if (c < 0x80) {
    out[0] = char(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = char(0xC0 | (c >> 6));
    out[1] = char(0x80 | (c & 0x3F));
    return 2;
  }
  out[0] = char(0xE0 | (c >> 12));
  out[1] = char(0x80 | ((c >> 6) & 0x3F));
  out[2] = char(0x80 | (c & 0x3F));
  return 3;
}

// Next code point of UTF-8 text; a malformed byte reads as U+FFFD.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

CodePage::CodePage(quint8 driver, const char* icuName) : driver_(driver) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    QStringDecoder decoder(icuName);
    char byte = char(b);
    QString s = decoder.decode(QByteArrayView(&byte, 1));
    char16_t cp = s.size() == 1 ? s.at(0).unicode() : u'\uFFFD';
    // A byte the page leaves undefined (0x81 0x83 0x88 0x90 0x98 in Windows-1250) comes back as the
    // C1 control of the same number. It reads as that, but nothing is written as it: other programs
    // know no character there.
    bool undefined = cp >= 0x80 && cp <= 0x9F;
    if (cp != 0xFFFD && !undefined) fromUnicode_.emplace(cp, byte);
    if (char32_t comma = commaBelowForm(cp); comma != cp) {
      fromUnicode_.emplace(comma, byte);
      cp = char16_t(comma);
    }
    Utf8& utf8 = upper_[size_t(b - 0x80)];
    utf8.size = writeUtf8(cp, utf8.bytes.data());
  }
}

const CodePage& CodePage::forLanguageDriver(quint8 id) {
  struct Known {
    quint8 id;
    const char* icuName;
  };
  static constexpr Known kKnown[] = {
      {0xC8, "windows-1250"}, {0x64, "IBM852"}, {0x03, "windows-1252"}, {0x01, "IBM437"}};
  static std::once_flag once;
  static std::unique_ptr<CodePage> pages[std::size(kKnown)];
  std::call_once(once, [] {
    for (size_t i = 0; i < std::size(kKnown); ++i)
      pages[i].reset(new CodePage(kKnown[i].id, kKnown[i].icuName));
  });
  for (size_t i = 0; i < std::size(kKnown); ++i)
    if (kKnown[i].id == id) return *pages[i];
  return *pages[0];
}

void CodePage::decode(const char* bytes, size_t n, std::string& utf8) const {
  // Room for the longest result first, the unused part cut off at the end.
  size_t start = utf8.size();
  utf8.resize(start + kMaxUtf8 * n);
  char* out = utf8.data() + start;
  for (size_t i = 0; i < n;) {
    if (i + 8 <= n) {  // eight bytes copied, as many kept as are ASCII; the room allows it
      quint64 high = qFromLittleEndian<quint64>(bytes + i) & 0x8080808080808080ULL;
      size_t ascii = high ? size_t(std::countr_zero(high) / 8) : 8;
      std::memcpy(out, bytes + i, 8);
      out += ascii;
      i += ascii;
      if (ascii == 8) continue;
    }
    auto b = static_cast<unsigned char>(bytes[i++]);
    if (b < 0x80) {
      *out++ = char(b);
      continue;
    }
    const Utf8& c = upper_[b - 0x80];
    std::memcpy(out, c.bytes.data(), kMaxUtf8);
    out += c.size;
  }
  utf8.resize(size_t(out - utf8.data()));
}

bool CodePage::encode(std::string_view utf8, std::string& bytes, char32_t* missing) const {
  bytes.reserve(bytes.size() + utf8.size());  // a page's byte is never longer than the UTF-8
  for (size_t i = 0; i < utf8.size();) {
    size_t ascii = i;  // a run of ASCII, copied as it is
    while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
    bytes.append(utf8.data() + i, ascii - i);
    if (ascii == utf8.size()) break;
    i = ascii;
    char32_t cp = nextCodePoint(utf8, i);
    auto found = fromUnicode_.find(cp);
    if (found == fromUnicode_.end()) {
      if (missing) *missing = cp;
      return false;
    }
    bytes += found->second;
  }
  return true;
}

}  // namespace ardeva::store
