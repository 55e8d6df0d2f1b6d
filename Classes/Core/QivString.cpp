/*
 * Implements the string helpers once on std::string and lets most buffer versions wrap them: the
 * source is copied into a string, changed there, and written back through copyOut. The number
 * parsers and the tests on C strings walk the characters themselves. Null sources are treated as
 * empty text in the wrappers.
 */
#include "Core/QivString.h"

#include <cstdio>
#include <cstring>

namespace qiv {

namespace {
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
// Plain range tests do not depend on the locale, and the bytes of multi-byte UTF-8 characters fall
// outside them and stay unchanged.
char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}  // namespace

bool QivString::isDigit(const std::string& s) { return QivCString::isDigit(s.c_str()); }

std::string QivString::int2String(long long value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return buffer;
}

std::string QivString::double2String(double value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

void QivString::toUpper(std::string& s) {
    for (char& c : s) c = upper(c);
}
void QivString::toLower(std::string& s) {
    for (char& c : s) c = lower(c);
}
std::string QivString::toUpperCopy(const std::string& s) {
    std::string r = s;
    toUpper(r);
    return r;
}
std::string QivString::toLowerCopy(const std::string& s) {
    std::string r = s;
    toLower(r);
    return r;
}

void QivString::ltrim(std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    // Text made only of blanks has no first other character, so it is erased completely.
    s.erase(0, first == std::string::npos ? s.size() : first);
}
void QivString::rtrim(std::string& s) {
    const size_t last = s.find_last_not_of(' ');
    // When no other character is found the erase starts at 0 and empties the text.
    s.erase(last == std::string::npos ? 0 : last + 1);
}
void QivString::trim(std::string& s) {
    rtrim(s);
    ltrim(s);
}
std::string QivString::ltrimCopy(const std::string& s) {
    std::string r = s;
    ltrim(r);
    return r;
}
std::string QivString::rtrimCopy(const std::string& s) {
    std::string r = s;
    rtrim(r);
    return r;
}
std::string QivString::trimCopy(const std::string& s) {
    std::string r = s;
    trim(r);
    return r;
}

void QivString::replace(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) return;
    // Skipping the inserted text lets the replacement contain the pattern: "aba" with "a" to "aa"
    // becomes "aabaa" and stops.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}
std::string QivString::replaceCopy(const std::string& text, const std::string& from, const std::string& to) {
    std::string r = text;
    replace(r, from, to);
    return r;
}
// Null arguments count as empty strings, so a null pattern returns the text unchanged.
std::string QivString::replaceCopy(const char* text, const char* from, const char* to) {
    return replaceCopy(std::string(text ? text : ""), std::string(from ? from : ""), std::string(to ? to : ""));
}

// ---------------------------------------------------------------------------

bool QivCString::isDigit(const char* p) {
    // Null counts as empty text, which passes because it holds no other character.
    if (!p) return true;
    for (; *p; ++p) {
        if (!isAsciiDigit(*p)) return false;
    }
    return true;
}

// Leading blanks and a plus sign are not skipped, so " 7" and "+7" give 0, while "-12x" gives -12.
int QivCString::string2Int(const char* p) {
    if (!p) return 0;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    long long value = 0;
    for (; isAsciiDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > 2147483648LL) value = 2147483648LL;  // saturate instead of overflowing
    }
    if (negative) value = -value;
    // The cap in the loop is one above the largest int so that "-2147483648" comes out exactly. A
    // positive value that reached the cap is lowered here to 2147483647.
    if (value > 2147483647LL) value = 2147483647LL;
    return int(value);
}

double QivCString::string2Double(const char* p) {
    if (!p) return 0;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    double value = 0;
    for (; isAsciiDigit(*p); ++p) value = value * 10 + (*p - '0');
    if (*p == '.') {
        ++p;
        double scale = 0.1;
        // Each digit is worth a tenth of the one before: "3.25" adds 2 * 0.1 and 5 * 0.01 to 3.
        // Exponents are not read, so "1e3" gives 1.
        for (; isAsciiDigit(*p); ++p, scale /= 10) value += (*p - '0') * scale;
    }
    return negative ? -value : value;
}

void QivCString::copyOut(char* dest, size_t size, const std::string& text) {
    if (!dest || size == 0) return;
    // One place is kept for the terminating zero: "hello" in a buffer of 4 becomes "hel".
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(dest, text.data(), n);
    dest[n] = '\0';
}

void QivCString::toUpper(char* dest, size_t size, const char* src) {
    // The result is a separate string before anything is written, so dest and src may be the same
    // buffer. This also holds for the wrappers below.
    copyOut(dest, size, QivString::toUpperCopy(src ? src : ""));
}
void QivCString::toLower(char* dest, size_t size, const char* src) {
    copyOut(dest, size, QivString::toLowerCopy(src ? src : ""));
}
void QivCString::ltrim(char* dest, size_t size, const char* src) {
    copyOut(dest, size, QivString::ltrimCopy(src ? src : ""));
}
void QivCString::rtrim(char* dest, size_t size, const char* src) {
    copyOut(dest, size, QivString::rtrimCopy(src ? src : ""));
}
void QivCString::trim(char* dest, size_t size, const char* src) {
    copyOut(dest, size, QivString::trimCopy(src ? src : ""));
}
void QivCString::replace(char* dest, size_t size, const char* src, const char* from, const char* to) {
    // The pointers go in unchecked because this replaceCopy handles null itself.
    copyOut(dest, size, QivString::replaceCopy(src, from, to));
}

bool QivCString::isWhiteSpace(const char* p) {
    if (!p) return true;
    for (; *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
    }
    return true;
}

bool QivCString::isStartsWidth(const char* p, const char* prefix) {
    if (!p || !prefix) return false;
    // A text shorter than the prefix differs at its terminating zero, so it gives false. An empty
    // prefix matches any text.
    return std::strncmp(p, prefix, std::strlen(prefix)) == 0;
}

bool QivCString::isEndsWidth(const char* p, const char* suffix) {
    if (!p || !suffix) return false;
    const size_t n = std::strlen(p), m = std::strlen(suffix);
    // The length test must come first, because a longer suffix would put p + n - m before the
    // start of the text.
    return m <= n && std::strcmp(p + n - m, suffix) == 0;
}

}  // namespace qiv
