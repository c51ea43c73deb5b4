// Rows of prepared statements recorded as values, to be written later by
// another thread: the rows of a meeting are read and scored while the
// meeting before is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TSqliteStatement;

class TRowBuffer {
 public:
  // A row of statement `statement`: its values, then its end.
  void BeginRow(int statement);
  void Integer(int index, std::int64_t value);
  void Real(int index, double value);
  void Text(int index, std::string_view text);
  // CP932 text, written as sql_value::Text makes it (UTF-8 without its
  // padding, NULL when empty): converted by the writing thread.
  void SjisText(int index, std::string_view text);
  void Null(int index);
  void EndRow();

  // Binds and runs every row in order, each on statements[its statement];
  // the statements' binds are cleared at the end (texts are bound where
  // they lie in the buffer).
  void WriteTo(const std::vector<TSqliteStatement*>& statements) const;

  bool Empty() const { return values_.empty(); }

 private:
  struct TValue {
    enum TKind : std::uint8_t { kRowStart, kNull, kInteger, kReal, kText, kSjisText, kRowEnd };
    TKind kind;
    std::uint16_t index;   // the parameter; the statement of kRowStart
    std::uint32_t length;  // of a text
    union {
      std::int64_t integer;
      double real;
      std::size_t offset;  // of a text in text_
    };
  };
  void Add(TValue::TKind kind, int index);
  void AddText(TValue::TKind kind, int index, std::string_view text);
  std::string_view TextOf(const TValue& value) const;

  std::vector<TValue> values_;
  std::string text_;
};

// A row under way, bound as a prepared statement is bound; Run ends it.
class TRowRecorder {
 public:
  TRowRecorder(TRowBuffer& buffer, int statement) : buffer_(buffer) { buffer_.BeginRow(statement); }

  TRowRecorder& Bind(int index, std::int64_t value) {
    buffer_.Integer(index, value);
    return *this;
  }
  TRowRecorder& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
  TRowRecorder& Bind(int index, double value) {
    buffer_.Real(index, value);
    return *this;
  }
  TRowRecorder& Bind(int index, std::string_view text) {
    buffer_.Text(index, text);
    return *this;
  }
  TRowRecorder& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
  TRowRecorder& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
  TRowRecorder& BindSjis(int index, std::string_view text) {
    buffer_.SjisText(index, text);
    return *this;
  }
  TRowRecorder& BindNull(int index) {
    buffer_.Null(index);
    return *this;
  }
  template <typename T>
  TRowRecorder& Bind(int index, const std::optional<T>& value) {
    return value ? Bind(index, *value) : BindNull(index);
  }
  void Run() { buffer_.EndRow(); }

 private:
  TRowBuffer& buffer_;
};
