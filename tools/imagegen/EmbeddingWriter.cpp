/*
 * Turns the encoded PNGs into C++ sources. The images are spread by size over dataFileCount data
 * files, and each data file defines a byte array and a size constant per image, named after the
 * image's index. An index file then declares all of them and builds the table that embeddedImage
 * () returns. Every output goes through writeIfChanged, and the result is true only if every file
 * was written or already matched.
 */
#include "EmbeddingWriter.h"

// A missing file or a failed read falls through to a rewrite, and the result of replaceWithData is
// returned so a failed write reaches the caller.
bool EmbeddingWriter::writeIfChanged (const juce::File& file, const juce::MemoryBlock& data)
{
    juce::MemoryBlock existing;
    if (file.existsAsFile() && file.loadFileAsData (existing) && existing == data)
        return true;
    return file.replaceWithData (data.getData(), data.getSize());
}

bool EmbeddingWriter::writeIfChanged (const juce::File& file, const juce::String& text)
{
    // Takes the UTF-8 bytes without a terminator, so the comparison is on the exact text.
    const juce::MemoryBlock data (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return writeIfChanged (file, data);
}

bool EmbeddingWriter::write (const std::vector<juce::MemoryBlock>& pngs, const juce::File& indexFile)
{
    using namespace vaskirin::images;
    const auto folder = indexFile.getParentDirectory();
    const auto baseName = indexFile.getFileNameWithoutExtension();

    // Spread the images over the data files, largest first, each into the lightest file.
    std::vector<int> order (pngs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int> (i);
    // Greedy balancing, largest first, each image going to the file with the smallest total so
    // far. For example, with two files and sizes 9, 7, 5, 4: 9 goes to A, 7 to B, 5 to B (7 < 9,
    // total 12), then 4 to A (total 13). min_element picks the first of equally light files, and a
    // file given no image still gets written with an empty namespace.
    std::sort (order.begin(), order.end(), [&pngs] (int a, int b) { return pngs[static_cast<size_t> (a)].getSize() > pngs[static_cast<size_t> (b)].getSize(); });
    std::vector<std::vector<int>> files (dataFileCount);
    std::vector<size_t> load (dataFileCount, 0);
    for (int index : order)
    {
        const auto lightest = static_cast<size_t> (std::min_element (load.begin(), load.end()) - load.begin());
        files[lightest].push_back (index);
        load[lightest] += pngs[static_cast<size_t> (index)].getSize();
    }

    bool ok = true;
    for (int f = 0; f < dataFileCount; ++f)
    {
        juce::MemoryOutputStream out;
        out << "// Written by the image generator: PNG data of the window's images.\n"
               "#include <cstddef>\n\nnamespace vaskirin::images::data\n{\n";
        auto& indices = files[static_cast<size_t> (f)];
        // Sorting the indices makes a file's text depend only on which images it holds, so an
        // unchanged set of images yields identical text.
        std::sort (indices.begin(), indices.end());
        for (int index : indices)
        {
            const auto& png = pngs[static_cast<size_t> (index)];
            // Declaring each const array extern before defining it gives it external linkage,
            // which a namespace-scope const object otherwise lacks, so the index file can link to
            // it.
            out << "extern const unsigned char image" << index << "[];\n"
                << "extern const std::size_t image" << index << "Size;\n"
                << "alignas (8) const unsigned char image" << index << "[] = {";
            const auto* bytes = static_cast<const unsigned char*> (png.getData());
            for (size_t i = 0; i < png.getSize(); ++i)
            {
                // Bytes go out as decimal numbers with trailing commas, 24 to a line.
                if (i % 24 == 0)
                    out << "\n";
                out << static_cast<int> (bytes[i]) << ",";
            }
            out << "\n};\nconst std::size_t image" << index << "Size = " << static_cast<juce::int64> (png.getSize()) << ";\n\n";
        }
        out << "} // namespace vaskirin::images::data\n";
        // For an index file Foo.cpp this writes FooData0.cpp to FooData7.cpp beside it; ok is
        // combined after the call so one failure does not skip the remaining files.
        ok = writeIfChanged (folder.getChildFile (baseName + "Data" + juce::String (f) + ".cpp"), out.toString()) && ok;
    }

    juce::MemoryOutputStream index;
    index << "// Written by the image generator: the table of embedded PNG data.\n"
             "#include \"images/EmbeddedImages.h\"\n\nnamespace vaskirin::images\n{\nnamespace data\n{\n";
    // Declares every image whatever data file holds it; table row i holds pngs[i], so the table
    // follows pngs' index order.
    for (size_t i = 0; i < pngs.size(); ++i)
        index << "extern const unsigned char image" << static_cast<int> (i) << "[];\nextern const std::size_t image" << static_cast<int> (i) << "Size;\n";
    index << "} // namespace data\n\nEmbeddedImage embeddedImage (ImageId id) noexcept\n{\n"
             "    static const EmbeddedImage table[] = {\n";
    for (size_t i = 0; i < pngs.size(); ++i)
        index << "        { data::image" << static_cast<int> (i) << ", data::image" << static_cast<int> (i) << "Size },\n";
    // The generated static_assert breaks the build if pngs held a count other than imageCount, and
    // an out-of-range id yields a null pointer with size 0.
    index << "    };\n    static_assert (sizeof (table) / sizeof (table[0]) == imageCount);\n"
             "    const auto i = static_cast<int> (id);\n"
             "    if (i < 0 || i >= imageCount)\n        return { nullptr, 0 };\n"
             "    return table[i];\n}\n\n} // namespace vaskirin::images\n";
    return writeIfChanged (indexFile, index.toString()) && ok;
}
