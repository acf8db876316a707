#pragma once

#include <QtGlobal>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ardeva::store {

// A single-byte code page of dBase files, converting to and from UTF-8. The comma-below letters
// of Romanian (ș ț Ș Ț) are missing from these pages: they are stored as the cedilla letters the page
// has, and cedilla letters read back as comma-below, the correct Romanian spelling.
class CodePage {
 public:
  // The page a file's language driver byte names; an unknown byte means Windows-1250.
  static const CodePage& forLanguageDriver(quint8 id);
  static constexpr quint8 kWindows1250 = 0xC8;

  quint8 languageDriver() const { return driver_; }
  // Appends the UTF-8 form of the bytes.
  void decode(const char* bytes, size_t n, std::string& utf8) const;
  // Appends the page's bytes for UTF-8 text. On a character the page lacks, returns false and puts
  // it in *missing.
  bool encode(std::string_view utf8, std::string& bytes, char32_t* missing) const;

 private:
  CodePage(quint8 driver, const char* icuName);

  // The UTF-8 of a byte beyond ASCII: every byte of these pages is one UTF-16 unit, so three
  // UTF-8 bytes at most.
  static constexpr size_t kMaxUtf8 = 3;
  struct Utf8 {
    std::array<char, kMaxUtf8> bytes{};
    quint8 size = 0;
  };

  quint8 driver_;
  std::array<Utf8, 128> upper_;  // of bytes 0x80..0xFF
  std::unordered_map<char32_t, char> fromUnicode_;
};

// The comma-below form of a Romanian cedilla letter (ş -> ș); any other character as it is.
constexpr char32_t commaBelowForm(char32_t c) {
  switch (c) {
    case U'Ş':
      return U'Ș';
    case U'ş':
      return U'ș';
    case U'Ţ':
      return U'Ț';
    case U'ţ':
      return U'ț';
    default:
      return c;
  }
}

}  // namespace ardeva::store
