/*
 * Checks a UTF-8 text against a strict XML subset before any parser sees it, in one forward pass
 * over the raw bytes with no copies. accepts checks the encoding and the byte length, then hands
 * the bytes to the anonymous Scanner. Its document method walks the declaration, the surrounding
 * comments and one root element. Each helper advances the shared cursor p and returns false at the
 * first byte outside the subset. element recurses once per nesting level, and its depth argument
 * bounds that recursion by maximumDepth; true needs the cursor to land exactly on end.
 */
#include "processor/XmlDocumentScreen.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
    // Reads the document's UTF-8 bytes once, front to back. Every delimiter is ASCII, so the
    // bytes of a multi-byte character never look like one.
    class Scanner final
    {
    public:
        // The text need not be null-terminated: every read is bounded by end.
        Scanner (const char* text, std::size_t length) noexcept : p (text), end (text + length) {}

        bool document() noexcept
        {
            skipSpace();
            // The declaration needs white space or '?' after "<?xml", so a processing instruction
            // whose target only begins with xml is not taken for it; that one then fails in
            // element, since '?' is no name character.
            if (startsWith ("<?xml") && (isSpace (at (5)) || at (5) == '?'))
            {
                p += 5;
                // Only the closing "?>" of the declaration is looked for; its contents are not
                // checked.
                if (! skipPast ("?>"))
                    return false;
            }
            // The final comparison with end refuses anything left after the root and its trailing
            // comments, such as a second root element.
            return misc() && element (0) && misc() && p == end;
        }

    private:
        const char* p;
        const char* const end;

        static bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

        // The framework's parser takes these and more as name characters; non-ASCII names are
        // refused here rather than left to its wider test.
        static bool isNameChar (char c) noexcept
        {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || c == '_' || c == '-' || c == ':' || c == '.';
        }

        char at (std::size_t offset) const noexcept
        {
            // Returns 0 past the end, which matches no delimiter, so lookahead near the end needs
            // no separate length check.
            return offset < static_cast<std::size_t> (end - p) ? p[offset] : 0;
        }

        bool startsWith (const char* s) const noexcept
        {
            const auto n = std::strlen (s);
            // The length test comes first so memcmp never reads past end.
            return static_cast<std::size_t> (end - p) >= n && std::memcmp (p, s, n) == 0;
        }

        void skipSpace() noexcept
        {
            while (p != end && isSpace (*p))
                ++p;
        }

        bool skipPast (const char* terminator) noexcept
        {
            // On success p sits just after the terminator: skipPast ("-->") on "a-->b" leaves p at
            // 'b'. On failure p is left at end and every caller returns false.
            for (; p != end; ++p)
                if (startsWith (terminator))
                {
                    p += std::strlen (terminator);
                    return true;
                }
            return false;
        }

        // White space and comments around the root.
        bool misc() noexcept
        {
            // Takes any number of comments with white space between them, and stops at the first
            // other character, leaving it to the caller.
            for (;;)
            {
                skipSpace();
                if (! startsWith ("<!--"))
                    return true;
                p += 4;
                if (! skipPast ("-->"))
                    return false;
            }
        }

        bool name (const char*& start, std::size_t& length) noexcept
        {
            // start points into the text itself, so a closing tag is later compared with its
            // opening one by pointer and length, without a copy.
            start = p;
            while (p != end && isNameChar (*p))
                ++p;
            length = static_cast<std::size_t> (p - start);
            // An empty name, as in "< a" or "</>", is refused.
            return length > 0;
        }

        static int digitValue (char c, bool hex) noexcept
        {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (hex && c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (hex && c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        }

        // At '&'. The parser takes an unknown entity's name as text and re-parses it as markup
        // when it starts with '<', so only what it expands to one character gets through.
        bool reference() noexcept
        {
            ++p;
            // Each name is matched together with its ';', so "&ampx;" matches none of them and
            // then fails the '#' test below.
            for (const char* predefined : { "amp;", "lt;", "gt;", "quot;", "apos;" })
                if (startsWith (predefined))
                {
                    p += std::strlen (predefined);
                    return true;
                }

            if (p == end || *p != '#')
                return false;
            ++p;
            // Only a lowercase 'x' marks hex; in "&#X41;" the 'X' is no decimal digit and is
            // refused.
            const bool hex = p != end && *p == 'x';
            if (hex)
                ++p;
            uint32_t value = 0;
            int digits = 0;
            for (; p != end && *p != ';'; ++p)
            {
                const int digit = digitValue (*p, hex);
                // The digit cap keeps value at most 0xFFFFFF or 9999999, so it never overflows 32
                // bits. Leading zeros count, so "&#00000065;" (eight digits) is refused.
                if (digit < 0 || ++digits > (hex ? 6 : 7))
                    return false;
                value = value * (hex ? 16u : 10u) + static_cast<uint32_t> (digit);
            }
            if (p == end || digits == 0)
                return false;
            ++p;
            // "&#x41;" gives 0x41 and passes; "&#0;" and the surrogate "&#xD800;" are refused.
            return value != 0 && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
        }

        // At the opening quote.
        bool quotedValue() noexcept
        {
            // The value ends only at a quote of the same kind, so a double quote may stand inside
            // a single-quoted value.
            if (p == end || (*p != '"' && *p != '\''))
                return false;
            const char quote = *p++;
            while (p != end)
            {
                if (*p == quote)
                {
                    ++p;
                    return true;
                }
                // A raw '<' is refused, while '>' passes as plain text.
                if (*p == '<')
                    return false;
                if (*p == '&')
                {
                    if (! reference())
                        return false;
                }
                else
                {
                    ++p;
                }
            }
            // Reached only when the value is never closed.
            return false;
        }

        // One element and everything inside it; depth counts the elements already open.
        bool element (int depth) noexcept
        {
            // Depth is tested before anything is consumed. The root enters with 0, so at most
            // maximumDepth elements nest.
            if (p == end || *p != '<' || depth >= XmlDocumentScreen::maximumDepth)
                return false;
            ++p;
            const char* tag = nullptr;
            std::size_t tagLength = 0;
            if (! name (tag, tagLength))
                return false;

            for (;;)
            {
                // Taken before skipping, so an attribute must follow white space: in <a
                // b="1"c="2"> the c is refused.
                const bool spaced = p != end && isSpace (*p);
                skipSpace();
                // An empty-element tag, such as <a/>, has no content and no closing tag.
                if (startsWith ("/>"))
                {
                    p += 2;
                    return true;
                }
                if (p != end && *p == '>')
                {
                    ++p;
                    break;
                }
                const char* attribute = nullptr;
                std::size_t attributeLength = 0;
                if (! spaced || ! name (attribute, attributeLength))
                    return false;
                skipSpace();
                if (p == end || *p != '=')
                    return false;
                ++p;
                skipSpace();
                if (! quotedValue())
                    return false;
            }

            // Text passes byte by byte; only '&' and '<' start anything that is checked.
            while (p != end)
            {
                if (*p == '&')
                {
                    if (! reference())
                        return false;
                }
                else if (*p != '<')
                {
                    ++p;
                }
                else if (startsWith ("</"))
                {
                    p += 2;
                    const char* closing = nullptr;
                    std::size_t closingLength = 0;
                    // The closing name must equal the opening one byte for byte: <a></ab> fails on
                    // length.
                    if (! name (closing, closingLength) || closingLength != tagLength || std::memcmp (closing, tag, tagLength) != 0)
                        return false;
                    // White space is allowed before the '>' of a closing tag, as in "</a >".
                    skipSpace();
                    if (p == end || *p != '>')
                        return false;
                    ++p;
                    return true;
                }
                else if (startsWith ("<!--"))
                {
                    p += 4;
                    if (! skipPast ("-->"))
                        return false;
                }
                else if (startsWith ("<![CDATA["))
                {
                    // CDATA content is not looked at; '<' and '&' inside it pass, and only "]]>"
                    // ends it.
                    p += 9;
                    if (! skipPast ("]]>"))
                        return false;
                }
                else if (! element (depth + 1))
                {
                    return false;   // a processing instruction or declaration, or a bad child
                }
            }
            // Text that ends before the closing tag is refused, so a cut-off document never
            // passes.
            return false;
        }
    };
}

bool XmlDocumentScreen::accepts (const juce::String& text)
{
    // The bytes are checked first: the framework's character iteration steps over the
    // continuation bytes a lead byte announces, so a truncated sequence would carry it past the
    // end of the text.
    const char* raw = text.toRawUTF8();
    // The length comes from the null-terminated raw form.
    const auto bytes = std::strlen (raw);
    // isValidString takes an int count, so a longer text is refused before the cast could truncate
    // it.
    if (bytes > static_cast<std::size_t> (std::numeric_limits<int>::max())
        || ! juce::CharPointer_UTF8::isValidString (raw, static_cast<int> (bytes)))
        return false;
    return Scanner (raw, bytes).document();
}
