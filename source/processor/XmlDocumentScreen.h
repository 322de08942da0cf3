#pragma once

#include <juce_core/juce_core.h>

// Decides which texts may reach the framework's XML parser. That parser is lenient in ways that
// hurt with hostile input: it closes the elements a cut-off text leaves open (so half a state
// reads as a whole one), loops forever on a processing instruction followed by text inside an
// element, follows entity definitions, re-parses an unknown entity's name as markup and recurses
// as deep as the text nests. So only a complete, well-formed document in the plain form patches
// take gets through, and the parser then reads it the way this check did:
// - valid UTF-8;
// - an optional XML declaration at the start, then white space and comments around one root;
// - elements with ASCII names, quoted attributes separated by white space, closing tags that
//   match their opening tags, nested at most maximumDepth deep;
// - text, comments and CDATA sections inside elements;
// - only the five predefined entities and character references of Unicode scalar values.
// Refused: document types, any other processing instruction or markup declaration, a '<' in an
// attribute value, and anything unfinished. Pure function, any thread.
class XmlDocumentScreen final
{
public:
    // A patch is five elements deep; anything much deeper is not one.
    static constexpr int maximumDepth = 32;

    static bool accepts (const juce::String& text);

    XmlDocumentScreen() = delete;
};
