#pragma once
// String helpers: qiv::QivString on std::string, qiv::QivCString on C
// character buffers. The buffer versions write at most size - 1 characters
// and always a terminating zero (nothing for a null or zero-sized buffer).
#include <cstddef>
#include <string>

namespace qiv {

class QivString {
public:
    // True when every character is 0-9 (also for the empty string).
    static bool isDigit(const std::string& s);
    // Decimal text, at most 15 characters.
    static std::string int2String(long long value);
    // "%f", at most 15 characters.
    static std::string double2String(double value);

    // ASCII letters only. The plain names change the string in place; the
    // ...Copy names leave it and return the result.
    static void toUpper(std::string& s);
    static void toLower(std::string& s);
    static std::string toUpperCopy(const std::string& s);
    static std::string toLowerCopy(const std::string& s);

    // Runs of the blank " " at the start, the end, or both.
    static void ltrim(std::string& s);
    static void rtrim(std::string& s);
    static void trim(std::string& s);
    static std::string ltrimCopy(const std::string& s);
    static std::string rtrimCopy(const std::string& s);
    static std::string trimCopy(const std::string& s);

    // Every occurrence of `from` becomes `to`. The search goes on after the
    // inserted text, so an inserted copy is never searched again. An empty
    // `from` changes nothing.
    static void replace(std::string& text, const std::string& from, const std::string& to);
    static std::string replaceCopy(const std::string& text, const std::string& from, const std::string& to);
    static std::string replaceCopy(const char* text, const char* from, const char* to);
};

class QivCString {
public:
    static bool isDigit(const char* p);
    // Decimal integer with an optional leading "-"; reading stops at the
    // first other character (null or no digits: 0).
    static int string2Int(const char* p);
    // Decimal number with an optional "-" and an optional fractional part.
    static double string2Double(const char* p);

    static void toUpper(char* dest, size_t size, const char* src);
    static void toLower(char* dest, size_t size, const char* src);
    static void ltrim(char* dest, size_t size, const char* src);
    static void rtrim(char* dest, size_t size, const char* src);
    static void trim(char* dest, size_t size, const char* src);
    static void replace(char* dest, size_t size, const char* src, const char* from, const char* to);

    // True when every character is a blank, tab, line feed or carriage return.
    static bool isWhiteSpace(const char* p);
    static bool isStartsWidth(const char* p, const char* prefix);
    static bool isEndsWidth(const char* p, const char* suffix);

private:
    static void copyOut(char* dest, size_t size, const std::string& text);
};

}  // namespace qiv
