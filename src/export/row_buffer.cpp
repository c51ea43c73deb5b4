/*
 * Records the rows of prepared statements as a flat list of tagged values plus one shared text
 * store, then replays them into real SQLite statements. The recording calls (BeginRow, the typed
 * values, EndRow) only append. WriteTo walks the list once: each row start picks the statement,
 * each value binds one parameter, and each row end runs the statement.
 */
#include "export/row_buffer.h"

#include "export/export_values.h"
#include "export/sqlite_database.h"

void TRowBuffer::Add(TValue::TKind kind, int index) {
  // The value is zero-filled first, so the fields its kind does not use hold no leftover bytes;
  // the index is cut to 16 bits.
  TValue value{};
  value.kind = kind;
  value.index = static_cast<std::uint16_t>(index);
  values_.push_back(value);
}

void TRowBuffer::BeginRow(int statement) { Add(TValue::kRowStart, statement); }
void TRowBuffer::Null(int index) { Add(TValue::kNull, index); }
void TRowBuffer::EndRow() { Add(TValue::kRowEnd, 0); }

void TRowBuffer::Integer(int index, std::int64_t value) {
  Add(TValue::kInteger, index);
  values_.back().integer = value;
}

void TRowBuffer::Real(int index, double value) {
  Add(TValue::kReal, index);
  values_.back().real = value;
}

void TRowBuffer::AddText(TValue::TKind kind, int index, std::string_view text) {
  Add(kind, index);
  // A text keeps its offset into text_, not a pointer, because later appends may move text_'s
  // storage. For example, "ab" then "cde" get offsets 0 and 2.
  values_.back().offset = text_.size();
  values_.back().length = static_cast<std::uint32_t>(text.size());
  text_.append(text);
}

void TRowBuffer::Text(int index, std::string_view text) { AddText(TValue::kText, index, text); }
void TRowBuffer::SjisText(int index, std::string_view text) { AddText(TValue::kSjisText, index, text); }

std::string_view TRowBuffer::TextOf(const TValue& value) const {
  return std::string_view(text_.data() + value.offset, value.length);
}

void TRowBuffer::WriteTo(const std::vector<TSqliteStatement*>& statements) const {
  TSqliteStatement* statement = nullptr;
  for (const TValue& value : values_) {
    switch (value.kind) {
      case TValue::kRowStart:
        // A statement number outside `statements` throws std::out_of_range from at().
        statement = statements.at(value.index);
        break;
      case TValue::kNull:
        statement->BindNull(value.index);
        break;
      case TValue::kInteger:
        statement->Bind(value.index, value.integer);
        break;
      case TValue::kReal:
        statement->Bind(value.index, value.real);
        break;
      case TValue::kText:
        // Bound without a copy: text_ is not changed while WriteTo runs, and the binds are cleared
        // before it returns.
        statement->BindInPlace(value.index, TextOf(value));
        break;
      case TValue::kSjisText:
        // The CP932 text is converted only now, on the writing thread. The converted value is a
        // temporary, so it is bound through the copying Bind.
        statement->Bind(value.index, sql_value::Text(TextOf(value)));
        break;
      case TValue::kRowEnd:
        statement->Run();
        break;
    }
  }
  // Run resets a statement but keeps its binds, so clearing them here leaves no statement holding
  // pointers into text_.
  for (TSqliteStatement* s : statements) s->ClearBinds();
}
