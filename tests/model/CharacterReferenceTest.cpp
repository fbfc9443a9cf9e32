// Page text made from file names, and captions drawn with their references decoded.
#include <string>

#include <gtest/gtest.h>

#include "model/CharacterReference.h"

TEST(CharacterReference, NamesBecomePageTextThatShowsThemAsTheyAre)
{
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"Tom & Jerry.jpg", "Tom & Jerry.jpg"},
        {"Rock & Roll <Live>", "Rock & Roll &lt;Live&gt;"},
        {"R&D.txt", "R&D.txt"},
        {"\"quoted\".txt", "\"quoted\".txt"},
        {"a&amp;b", "a&amp;amp;b"},     // "&amp;" would read as "&"
        {"x&lt", "x&amp;lt"},           // some names need no ";"
        {"Me&amplifier.mp3", "Me&amp;amplifier.mp3"},
        {"&notes.txt", "&amp;notes.txt"}, // "&not" is "¬" in page text
        {"&foo;", "&amp;foo;"},         // any "&name;" may be one of the many names
        {"&#65.jpg", "&amp;#65.jpg"},
        {"&#x4a;", "&amp;#x4a;"},
        {"&#;&#x;& #1", "&#;&#x;& #1"},
        {"end&", "end&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageTextFromName(c.name), c.text) << c.name;
}

TEST(CharacterReference, DecodingGivesWhatAPageShows)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Rock &amp; Roll &lt;Live&gt;", "Rock & Roll <Live>"},
        {"<b>bold</b> &quot;x&quot;", "<b>bold</b> \"x\""}, // tags stay
        {"Caf&eacute; &#233;&#xE9;&#XE9", "Caf\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9"},
        {"&ampx &copy2", "&x \xC2\xA9" "2"},
        {"&euro;5 &hellip;", "\xE2\x82\xAC" "5 \xE2\x80\xA6"},
        {"&#0; &#xD800; &#99999999;", "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"&#128512;", "\xF0\x9F\x98\x80"},
        {"&unknown; & &# R&D", "&unknown; & &# R&D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeCharacterReferences(c.text), c.shown) << c.text;
    // A name made into page text decodes back to itself.
    for (const char* name : {"Tom & Jerry <1>", "a&amp;b&lt&#65", "&copy;&notes"})
        EXPECT_EQ(DecodeCharacterReferences(PageTextFromName(name)), name);
}
