/*
 * Converts text between UTF-8, UTF-16 and CP932 through iconv, each direction using its own
 * thread_local TConverter, so a descriptor is opened once per thread and then reused. Convert
 * resets the descriptor's shift state and feeds the input through a 1024-byte buffer. On a bad or
 * cut character it writes "?" and steps over it by a width that depends on the source encoding,
 * chosen by badInputStep. The cutting helpers walk CP932 by lead bytes so that a cut never splits
 * a two-byte character, and PutSjis turns text back into UTF-8 for terminal output.
 */
#include "app/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace {

// One iconv descriptor per direction and thread, opened on first use.
class TConverter {
 public:
  // iconv_open signals failure with (iconv_t)-1; because the constructor throws, a thread_local
  // converter stays unconstructed and the next call tries to open it again.
  TConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~TConverter() { iconv_close(cd_); }
  TConverter(const TConverter&) = delete;
  TConverter& operator=(const TConverter&) = delete;

  // badInputStep gives the skip width for a bad character: 0 for UTF-8 input (worked out from the
  // sequence), 1 for CP932 (one or two bytes), 2 for UTF-16 (one code unit).
  std::string Convert(std::string_view in, std::size_t badInputStep) {
    // Clears the shift state that a previous call may have left behind, for example after its last
    // conversion failed.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    // Reserves room for 1.5 output bytes per input byte plus 8; for example, 100 input bytes
    // reserve 158.
    out.reserve(in.size() * 3 / 2 + 8);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (rc != static_cast<std::size_t>(-1)) break;
      // The buffer filled up, and its contents are already appended, so the loop goes round again
      // with an empty buffer.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: an unconvertible or cut character. Replace it and
      // step over it (a whole UTF-8 sequence, a UTF-16 unit, or one or two
      // CP932 bytes).
      out += '?';
      std::size_t step = badInputStep;
      if (badInputStep == 0) {  // UTF-8 input: skip the whole sequence
        unsigned char c = static_cast<unsigned char>(*src);
        // The lead byte gives the sequence length, but the skip stops at the first byte that is
        // not a continuation byte (10xxxxxx); for example, E3 81 41 skips two bytes and leaves 41
        // to be converted.
        step = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::size_t i = 1;
        while (i < step && i < srcLeft && (static_cast<unsigned char>(src[i]) & 0xC0) == 0x80) ++i;
        step = i;
      } else if (badInputStep == 1 && IsSjisLeadByte(static_cast<unsigned char>(*src)) && srcLeft >= 2 &&
                 static_cast<unsigned char>(src[1]) >= 0x40) {
        // Two bytes are skipped only when the lead byte has a possible trail byte (0x40 or above);
        // otherwise only the lead byte goes.
        step = 2;
      }
      // Keeps a cut character at the end of the input from stepping past it.
      if (step > srcLeft) step = srcLeft;
      src += step;
      srcLeft -= step;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string Utf8ToSjis(std::string_view utf8) {
  thread_local TConverter converter("CP932", "UTF-8");
  return converter.Convert(utf8, 0);
}

std::string SjisToUtf8(std::string_view sjis) {
  thread_local TConverter converter("UTF-8", "CP932");
  return converter.Convert(sjis, 1);
}

std::string Utf16ToSjis(std::string_view utf16, bool littleEndian) {
  if (littleEndian) {
    thread_local TConverter converter("CP932", "UTF-16LE");
    return converter.Convert(utf16, 2);
  }
  thread_local TConverter converter("CP932", "UTF-16BE");
  return converter.Convert(utf16, 2);
}

// Example: "A" followed by a two-byte character, with maxBytes 2, gives 1. A lead byte left alone
// at the end of the text is dropped too.
std::size_t SjisCutLength(std::string_view text, std::size_t maxBytes) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t width = IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + width > maxBytes || i + width > text.size()) break;
    i += width;
  }
  return i;
}

std::string SjisCut(std::string_view text, std::size_t maxBytes) {
  return std::string(text.substr(0, SjisCutLength(text, maxBytes)));
}

void PutSjis(std::FILE* stream, std::string_view sjis) {
  std::string utf8 = SjisToUtf8(sjis);
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}
