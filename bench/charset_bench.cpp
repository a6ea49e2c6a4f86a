// Conversion throughput of the charsets, with the C library's iconv doing the
// same conversion in the same binary as the peer.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "bench/peer_ratio.h"
#include "charset.h"

namespace {

// Every mapped GB 2312 character once, about 7,500 characters.
const std::string& Gb2312Text()
{
    // Built on the first call and kept for the process, so later callers share one string and the
    // references handed out stay valid.
    static const std::string text = [] {
        const CharsetOps* gb = FindCharsetOpsByName("GB2312-0");
        std::string s;
        // The ranges offer 72 lead bytes by 94 trail bytes, 6,768 pairs in all; a pair goes into
        // the text only if to_unicode gives a nonzero value for it.
        for (int b1 = 0xB0; b1 <= 0xF7; ++b1)
            for (int b2 = 0xA1; b2 <= 0xFE; ++b2) {
                unsigned char c[2] = {static_cast<unsigned char>(b1), static_cast<unsigned char>(b2)};
                if (gb->to_unicode(c, 2) != 0)
                    s.append(reinterpret_cast<char*>(c), 2);
            }
        return s;
    }();
    return text;
}

std::vector<uint16_t> Gb2312Values()
{
    const CharsetOps* gb = FindCharsetOpsByName("GB2312-0");
    const std::string& s = Gb2312Text();
    std::vector<uint16_t> v;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        v.push_back(gb->to_unicode(reinterpret_cast<const unsigned char*>(s.data() + i), 2));
    return v;
}

void BM_Gb2312ToUnicode(benchmark::State& state)
{
    const CharsetOps* gb = FindCharsetOpsByName("GB2312-0");
    const std::string& s = Gb2312Text();
    auto bytes = reinterpret_cast<const unsigned char*>(s.data());
    // One value for each two bytes of text, allocated ahead of the loop so that the timing covers
    // the conversion alone.
    std::vector<uint16_t> out(s.size() / 2);
    for (auto _ : state) {
        size_t n = 0;
        for (size_t i = 0; i + 1 < s.size(); i += 2)
            out[n++] = gb->to_unicode(bytes + i, 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * (s.size() / 2));
}
BENCHMARK(BM_Gb2312ToUnicode);

void IconvRun(benchmark::State& state, const char* to, const char* from, std::string input,
              size_t chars)
{
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as the value -1 cast to iconv_t, not as null, and then there is
    // no descriptor to close.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv_open failed");
        return;
    }
    std::vector<char> out(input.size() * 4 + 16);
    for (auto _ : state) {
        // With null buffers iconv only puts the descriptor back in its initial state, so no pass
        // depends on the one before.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // iconv advances both pointers and counts down both sizes as it converts, so they are set
        // anew for each pass; otherwise the second pass would find no input left.
        char* ip = input.data();
        char* op = out.data();
        size_t il = input.size(), ol = out.size();
        iconv(cd, &ip, &il, &op, &ol);
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    // The caller passes the character count because the bytes per character depend on the source
    // encoding; this keeps the rate comparable with the table converters.
    state.SetItemsProcessed(state.iterations() * chars);
}

void BM_Gb2312ToUnicodeIconv(benchmark::State& state)
{
    IconvRun(state, "UCS-2LE", "EUC-CN", Gb2312Text(), Gb2312Text().size() / 2);
}
BENCHMARK(BM_Gb2312ToUnicodeIconv);

void BM_Gb2312FromUnicode(benchmark::State& state)
{
    const CharsetOps* gb = FindCharsetOpsByName("GB2312-0");
    std::vector<uint16_t> values = Gb2312Values();
    std::vector<unsigned char> out(values.size() * 2);
    for (auto _ : state) {
        unsigned char* p = out.data();
        // from_unicode's return value moves the write position, and the buffer has room for two
        // bytes per value.
        for (uint16_t wc : values)
            p += gb->from_unicode(wc, p);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_Gb2312FromUnicode);

void BM_Gb2312FromUnicodeIconv(benchmark::State& state)
{
    std::vector<uint16_t> values = Gb2312Values();
    // The values' bytes are taken as they lie in memory, which matches the UCS-2LE named below on
    // a little-endian host.
    std::string input(reinterpret_cast<const char*>(values.data()), values.size() * 2);
    IconvRun(state, "EUC-CN", "UCS-2LE", input, values.size());
}
BENCHMARK(BM_Gb2312FromUnicodeIconv);

// The string converter the application uses for its texts.
void BM_Gb2312ToUtf8(benchmark::State& state)
{
    const std::string& s = Gb2312Text();
    // A two-byte character becomes at most three bytes of UTF-8, so twice the source size is
    // enough.
    std::vector<char> out(s.size() * 2 + 16);
    for (auto _ : state) {
        int len = 0;
        ConvertCharsetToUTF8(s.data(), static_cast<int>(s.size()), out.data(),
                             static_cast<int>(out.size()), &len, CHARSET_ID_GB2312);
        benchmark::DoNotOptimize(len);
    }
    state.SetItemsProcessed(state.iterations() * (s.size() / 2));
}
BENCHMARK(BM_Gb2312ToUtf8);

void BM_Gb2312ToUtf8Iconv(benchmark::State& state)
{
    IconvRun(state, "UTF-8", "EUC-CN", Gb2312Text(), Gb2312Text().size() / 2);
}
BENCHMARK(BM_Gb2312ToUtf8Iconv);

// Walking text by characters, as text output and measuring do.
void BM_MixedTextCharacterWalk(benchmark::State& state)
{
    TextCharsets cs = {FindCharsetOpsByName("GB2312-0"), FindCharsetOpsByName("ISO8859-1")};
    std::string text;
    // Each piece is 16 bytes, twelve ASCII characters and two double-byte ones, so 250 pieces make
    // exactly 4,000 bytes.
    while (text.size() < 4000)
        text += "Channel \xD6\xD0\xCE\xC4 01 ";
    // One slot per byte is enough, as a text cannot have more characters than bytes.
    std::vector<int> pos(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GetTextMCharInfoCs(cs, text.data(), static_cast<int>(text.size()), pos.data()));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_MixedTextCharacterWalk);

}  // namespace

// Both sides of a pair convert the same characters and count them as items; the character walk has
// no peer.
NVR_PEER(BM_Gb2312ToUnicode, BM_Gb2312ToUnicodeIconv);
NVR_PEER(BM_Gb2312FromUnicode, BM_Gb2312FromUnicodeIconv);
NVR_PEER(BM_Gb2312ToUtf8, BM_Gb2312ToUtf8Iconv);

NVR_PEER_MAIN();
