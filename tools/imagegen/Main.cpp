// Image generator: draws every picture of the window, writes each as a PNG and writes the C++
// sources that embed them. Run by the build; also writes a contact sheet for people on request.
//
//   vaskirin_imagegen --fonts DIR --png-dir DIR --source FILE.cpp [--contact-sheet FILE.png]
//                     [--preview FILE.png]

#include "ContactSheet.h"
#include "EmbeddingWriter.h"
#include "ImageRenderer.h"
#include "PaintKit.h"

#include <atomic>
#include <iostream>
#include <thread>

namespace
{
juce::String option (const juce::StringArray& args, const juce::String& name)
{
    const int i = args.indexOf (name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : juce::String();
}

// Renders and encodes every image. Text goes through one shared font rasteriser, so the images
// with legends are drawn on this thread; the text-free microphone filmstrips, most of the work,
// are drawn on worker threads.
void renderAll (std::vector<juce::Image>& images, std::vector<juce::MemoryBlock>& pngs)
{
    using namespace vaskirin::images;
    const auto& inventory = imageInventory();
    images.resize (inventory.size());
    pngs.resize (inventory.size());

    std::atomic<int> next { static_cast<int> (ImageId::micPicture0) };
    const auto worker = [&] {
        for (int i = next++; i < imageCount; i = next++)
        {
            images[static_cast<size_t> (i)] = ImageRenderer::render (inventory[static_cast<size_t> (i)]);
            pngs[static_cast<size_t> (i)] = ImageRenderer::encodePng (images[static_cast<size_t> (i)]);
        }
    };
    const unsigned threads = juce::jlimit (1u, 3u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back (worker);

    for (int i = 0; i < static_cast<int> (ImageId::micPicture0); ++i)
    {
        images[static_cast<size_t> (i)] = ImageRenderer::render (inventory[static_cast<size_t> (i)]);
        pngs[static_cast<size_t> (i)] = ImageRenderer::encodePng (images[static_cast<size_t> (i)]);
    }
    for (auto& t : pool)
        t.join();
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    const auto fonts = option (args, "--fonts");
    const auto pngDir = option (args, "--png-dir");
    const auto source = option (args, "--source");
    const auto sheet = option (args, "--contact-sheet");
    const auto preview = option (args, "--preview");
    if (fonts.isEmpty() || (pngDir.isEmpty() && source.isEmpty() && sheet.isEmpty() && preview.isEmpty()))
    {
        std::cerr << "usage: vaskirin_imagegen --fonts DIR [--png-dir DIR] [--source FILE.cpp] [--contact-sheet FILE.png] [--preview FILE.png]\n";
        return 2;
    }
    if (! PaintKit::loadFonts (juce::File (fonts)))
    {
        std::cerr << "vaskirin_imagegen: cannot load the DejaVu fonts from " << fonts << "\n";
        return 1;
    }

    std::vector<juce::Image> images;
    std::vector<juce::MemoryBlock> pngs;
    renderAll (images, pngs);

    bool ok = true;
    if (pngDir.isNotEmpty())
    {
        const juce::File folder (pngDir);
        ok = folder.createDirectory().wasOk() && ok;
        for (const auto& entry : vaskirin::images::imageInventory())
            ok = EmbeddingWriter::writeIfChanged (folder.getChildFile (juce::String (entry.name) + ".png"), pngs[static_cast<size_t> (entry.id)]) && ok;
    }
    if (source.isNotEmpty())
        ok = EmbeddingWriter::write (pngs, juce::File (source)) && ok;
    if (sheet.isNotEmpty())
    {
        const auto png = ImageRenderer::encodePng (ContactSheet::render (images));
        ok = juce::File (sheet).replaceWithData (png.getData(), png.getSize()) && ok;
    }
    if (preview.isNotEmpty())
    {
        const auto png = ImageRenderer::encodePng (ContactSheet::windowPreview (images, false));
        ok = juce::File (preview).replaceWithData (png.getData(), png.getSize()) && ok;
    }

    if (! ok)
    {
        std::cerr << "vaskirin_imagegen: could not write every output\n";
        return 1;
    }
    return 0;
}
