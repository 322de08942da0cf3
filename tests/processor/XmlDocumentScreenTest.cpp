// Which texts reach the framework's XML parser: whole, well-formed documents only. Whatever the
// screen accepts, the parser must read as a document; the refused texts include the ones on which
// the parser hangs, reads half a document as a whole one, or re-parses text as markup.

#include "processor/XmlDocumentScreen.h"

#include <gtest/gtest.h>

namespace
{
    juce::String nested (int depth)
    {
        juce::String text;
        for (int i = 0; i < depth; ++i)
            text << "<e>";
        for (int i = 0; i < depth; ++i)
            text << "</e>";
        return text;
    }
}

TEST (XmlDocumentScreen, AcceptsWholeDocumentsTheParserReads)
{
    const juce::String accepted[] = {
        "<a/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<orvaltPatch version=\"1.0\">\n  <Properties a=\"1\"/>\n</orvaltPatch>\n",
        " <?xml version=\"1.0\"?><a/>",
        "<!-- before --><a x = \"1\"\ty='it&apos;s &lt;here&gt;'\r\n/><!-- after -->\n",
        "<a>t &amp; &lt;b&gt; &quot; &#233; &#x263A; &#x10FFFF;<!-- <b> --><![CDATA[<b><?x?>&bad;]]></a>",
        "<a><b.c-d_e:f/><B></B ></a>",
        juce::String::fromUTF8 ("<a p=\"caf\xc3\xa9 \xe2\x98\xba\">\xf0\x9f\x8e\xb8</a>"),
        nested (XmlDocumentScreen::maximumDepth),
    };
    for (const auto& text : accepted)
    {
        EXPECT_TRUE (XmlDocumentScreen::accepts (text)) << text;
        juce::XmlDocument document (text);
        EXPECT_NE (document.getDocumentElement(), nullptr) << text << ": " << document.getLastParseError();
    }
}

TEST (XmlDocumentScreen, RefusesWhatIsNotAWholePlainDocument)
{
    struct Case { const char* why; juce::String text; };
    const Case refused[] = {
        // The parser loops forever on these (a processing instruction followed by text in an
        // element, also where it believes an element ended early).
        { "instruction before text", "<a><?x?>b</a>" },
        { "instruction hidden behind an unquoted value", "<r><a b=c \"<?x?>\"></a>z</r>" },
        { "instruction before an element", "<a><?x?><b/></a>" },
        { "instruction before the root", "<?x?><a/>" },
        { "instruction after the root", "<a/><?x?>" },
        { "instruction that looks like a declaration", "<?xml-stylesheet href=\"s\"?><a/>" },
        { "declaration not at the start", "<!-- c --><?xml version=\"1.0\"?><a/>" },
        { "instruction inside a tag", "<a <?x?> b=\"1\"/>" },
        // Cut off: the parser closes what is open.
        { "cut after </", "<a><b></" },
        { "cut inside a closing tag", "<a><b></b" },
        { "root not closed", "<a><b></b>" },
        { "opening tag not closed", "<a x=\"1\"" },
        { "value not closed", "<a x=\"1/>" },
        { "comment not closed", "<a><!-- c</a>" },
        { "CDATA not closed", "<a><![CDATA[ c</a>" },
        { "declaration not closed", "<?xml version=\"1.0\"" },
        { "empty", "" },
        { "white space only", " \n" },
        // Not well-formed.
        { "closing tag of another name", "<a><b></a></b>" },
        { "two roots", "<a/><b/>" },
        { "text after the root", "<a/>junk" },
        { "text before the root", "junk<a/>" },
        { "space before a name", "< a/>" },
        { "unquoted value", "<a x=1/>" },
        { "attributes not separated", "<a x=\"1\"y=\"2\"/>" },
        { "'<' in a value", "<a x=\"<\"/>" },
        { "comment inside a tag", "<a <!-- c --> x=\"1\"/>" },
        { "name outside ASCII", juce::String::fromUTF8 ("<caf\xc3\xa9/>") },
        { "too deep", nested (XmlDocumentScreen::maximumDepth + 1) },
        // Declarations and entities: the parser follows them, or re-parses an unknown entity's
        // name as markup.
        { "document type", "<!DOCTYPE a [<!ENTITY x \"&x;&x;\">]><a>&x;</a>" },
        { "other declaration", "<a><!ELEMENT a ANY></a>" },
        { "unknown entity", "<a>&unknown;</a>" },
        { "entity holding markup", "<a>&<b><?x?>c</b>;</a>" },
        { "bare ampersand", "<a>fish & chips</a>" },
        { "entity in a value", "<a x=\"&nbsp;\"/>" },
        { "character zero", "<a>&#0;</a>" },
        { "surrogate", "<a>&#xD800;</a>" },
        { "beyond Unicode", "<a>&#x110000;</a>" },
        { "too many digits", "<a>&#00000065;</a>" },
        { "no digits", "<a>&#;</a>" },
    };
    for (const auto& c : refused)
        EXPECT_FALSE (XmlDocumentScreen::accepts (c.text)) << c.why << ": " << c.text;
}
