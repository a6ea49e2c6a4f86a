// The charset list and the look-up of charsets by name.
#include <cctype>
#include <cstring>

#include "charset_internal.h"

// Keeps the fixed list of charset records and finds one by name in two ways: by asking each
// record's own name test, or by comparing the full record name. Both walk the list from the front
// and return the first hit, so the order decides between records that accept the same name. A name
// containing GB2312 passes the tests of kGbk and kGb2312, and kGbk stands earlier.
const CharsetOps* const g_CharsetList[CHARSET_COUNT] = {
    &charset::kUsAscii,    &charset::kIso8859_16,     &charset::kIso8859_15, &charset::kIso8859_14,
    &charset::kIso8859_13, &charset::kIso8859_11,     &charset::kIso8859_10, &charset::kIso8859_9,
    &charset::kIso8859_8,  &charset::kIso8859_7,      &charset::kIso8859_6,  &charset::kIso8859_5,
    &charset::kIso8859_4,  &charset::kIso8859_3,      &charset::kIso8859_2,  &charset::kIso8859_1,
    &charset::kGb18030,    &charset::kGbk,            &charset::kGb2312,     &charset::kBig5,
    &charset::kEucKr,      &charset::kJisX0201Euc,    &charset::kJisX0208Euc,
    &charset::kJisX0201Roman, &charset::kShiftJis,    &charset::kUtf8,
};

namespace charset {

namespace {

// Names are compared upper-cased and cut to 15 characters.
constexpr size_t kNameMax = 15;

void UpperName(const char* name, char (&out)[kNameMax + 1])
{
    size_t i = 0;
    for (; i < kNameMax && name[i]; ++i)
        out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    out[i] = '\0';
}

// A null a never matches, which is how an omitted alternative pair drops out; a null b adds no
// condition. The patterns must be upper case, since the name already is.
bool Has(const char* upper, const char* a, const char* b)
{
    return a && std::strstr(upper, a) && (!b || std::strstr(upper, b));
}

}  // namespace

int NameTest(const char* name, const char* a, const char* b, const char* alt_a, const char* alt_b)
{
    if (!name)
        return 1;
    char upper[kNameMax + 1];
    UpperName(name, upper);
    return Has(upper, a, b) || Has(upper, alt_a, alt_b) ? 0 : 1;
}

}  // namespace charset

const CharsetOps* FindCharsetOpsByAlias(const char* name)
{
    if (!name)
        return nullptr;
    for (const CharsetOps* ops : g_CharsetList)
        if (ops->name_test(name) == 0)
            return ops;
    return nullptr;
}

// Unlike the alias look-up this needs the whole name, so "gb2312-0" gives kGb2312 here.
const CharsetOps* FindCharsetOpsByName(const char* name)
{
    if (!name)
        return nullptr;
    char upper[charset::kNameMax + 1];
    charset::UpperName(name, upper);
    for (const CharsetOps* ops : g_CharsetList)
        if (std::strcmp(ops->name, upper) == 0)
            return ops;
    return nullptr;
}
