#include "lab/measured/core/DelimitedText.h"

#include "lab/measured/core/MeasuredErrors.h"

#include <string>

TDelimitedReader::TDelimitedReader(std::string_view text, char separator)
    : text_(text), separator_(separator) {}

std::string_view TrimmedField(std::string_view field) {
    std::size_t begin = 0, end = field.size();
    while (begin < end && (field[begin] == ' ' || field[begin] == '\t'))
        ++begin;
    while (end > begin && (field[end - 1] == ' ' || field[end - 1] == '\t'))
        --end;
    return field.substr(begin, end - begin);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        return text.substr(3);
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
        text.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        throw EMeasuredData("The file is UTF-16 or UTF-32 text: save it as UTF-8 or plain text.");
    return text;
}

bool TDelimitedReader::Blank() const {
    for (std::string_view field : fields_)
        if (!TrimmedField(field).empty())
            return false;
    return true;
}

bool TDelimitedReader::Next() {
    fields_.clear();
    unquotedUsed_ = 0;
    if (pos_ >= text_.size())
        return false;
    recordLine_ = line_;
    const char* const data = text_.data();
    const std::size_t size = text_.size();
    for (;;) {
        // Blanks before an opening quote belong to no field's text.
        std::size_t look = pos_;
        while (look < size && (data[look] == ' ' || (data[look] == '\t' && separator_ != '\t')))
            ++look;
        if (look < size && data[look] == '"') {
            pos_ = look;
            fields_.push_back(QuotedField());
            // What follows the closing quote up to the separator is ignored when blank; other text
            // there is kept with the field's, as spreadsheets do.
            std::size_t after = pos_;
            while (after < size && data[after] != separator_ && data[after] != '\n' && data[after] != '\r')
                ++after;
            pos_ = after;
        } else {
            // A plain field: up to the separator or the line end.
            std::size_t end = pos_;
            while (end < size) {
                const char c = data[end];
                if (c == separator_ || c == '\n' || c == '\r')
                    break;
                ++end;
            }
            fields_.emplace_back(data + pos_, end - pos_);
            pos_ = end;
        }
        if (pos_ >= size)
            return true;
        const char c = data[pos_];
        if (c == separator_) {
            ++pos_;
            if (pos_ >= size) { // a separator at the very end leaves one empty field
                fields_.emplace_back();
                return true;
            }
            continue;
        }
        // A line end: CRLF, LF or a lone CR.
        ++pos_;
        if (c == '\r' && pos_ < size && data[pos_] == '\n')
            ++pos_;
        ++line_;
        return true;
    }
}

std::string_view TDelimitedReader::QuotedField() {
    const char* const data = text_.data();
    const std::size_t size = text_.size();
    const std::size_t start = ++pos_; // past the opening quote
    bool doubled = false;
    std::size_t end = start;
    for (;;) {
        if (end >= size)
            throw EMeasuredData("Line " + std::to_string(recordLine_) + ": a quoted field is not closed.");
        const char c = data[end];
        if (c == '"') {
            if (end + 1 < size && data[end + 1] == '"') {
                doubled = true;
                end += 2;
                continue;
            }
            break;
        }
        if (c == '\n' || (c == '\r' && !(end + 1 < size && data[end + 1] == '\n')))
            ++line_;
        ++end;
    }
    pos_ = end + 1; // past the closing quote
    if (!doubled)
        return std::string_view(data + start, end - start);
    if (unquotedUsed_ == unquoted_.size())
        unquoted_.emplace_back();
    std::string& buffer = unquoted_[unquotedUsed_++];
    buffer.clear();
    for (std::size_t i = start; i < end; ++i) {
        buffer.push_back(data[i]);
        if (data[i] == '"')
            ++i; // the second of a doubled quote
    }
    return buffer;
}
