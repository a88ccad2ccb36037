#pragma once
// A tokenizer for delimited text (RFC 4180 and its relatives): records of fields split at one
// separator character, fields in double quotes that may hold separators, line ends and doubled
// quotes, CRLF, LF or a lone CR as line ends, and a UTF-8 byte-order mark skipped. The fields are
// views into the text, or into the reader's own buffer for a quoted field with doubled quotes;
// they stay valid until the next record is read.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class TDelimitedReader {
public:
    TDelimitedReader(std::string_view text, char separator);

    // Reads the next record into Fields(); false at the end of the text. A quoted field that is
    // not closed before the end raises EMeasuredData naming its line.
    bool Next();
    const std::vector<std::string_view>& Fields() const { return fields_; }
    // The line (counted from 1) on which the record just read begins.
    std::size_t Line() const { return recordLine_; }
    // How far the reading has come, in bytes of the text.
    std::size_t Position() const { return pos_; }
    // A record that holds nothing but blanks (an empty line, or only separators and spaces).
    bool Blank() const;

private:
    std::string_view QuotedField();

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 0;
    std::vector<std::string_view> fields_;
    std::deque<std::string> unquoted_; // one buffer per field with doubled quotes; never moved
    std::size_t unquotedUsed_ = 0;
};

// Skips a UTF-8 byte-order mark; raises EMeasuredData for UTF-16 or UTF-32 text.
std::string_view WithoutByteOrderMark(std::string_view text);

// Blanks (spaces, tabs) trimmed from both ends.
std::string_view TrimmedField(std::string_view field);
