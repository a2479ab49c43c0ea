#include "engine/JsonString.h"

#include <cstddef>
#include <cstring>

#include <nlohmann/json.hpp>

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
size_t Utf8SequenceLength(std::string_view text) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (text.size() < length || at(1) < low || at(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xbf) return 0;
    }
    return length;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text, BadUtf8 bad) {
    static constexpr char hex[] = "0123456789abcdef";
    static constexpr std::string_view replacement = "\xef\xbf\xbd";
    // Two passes, the length first: the text is written in place.
    size_t length = 2;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            const size_t sequence = Utf8SequenceLength(text.substr(i));
            if (sequence == 0 && bad == BadUtf8::AsJsonLibrary) {
                out += nlohmann::json(std::string(text))
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                return;
            }
            length += sequence == 0 ? replacement.size() : sequence;
            i += sequence == 0 ? 1 : sequence;
            continue;
        }
        ++i;
        if (byte == '"' || byte == '\\' || byte == '\b' || byte == '\f' || byte == '\n' || byte == '\r' ||
            byte == '\t') {
            length += 2;
        } else {
            length += byte < 0x20 ? 6 : 1;
        }
    }
    const size_t start = out.size();
    out.resize(start + length);
    char* to = out.data() + start;
    *to++ = '"';
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const size_t sequence = Utf8SequenceLength(text.substr(i));
            if (sequence == 0) {
                std::memcpy(to, replacement.data(), replacement.size());
                to += replacement.size();
                ++i;
            } else {
                std::memcpy(to, text.data() + i, sequence);
                to += sequence;
                i += sequence;
            }
            continue;
        }
        ++i;
        char escape = 0;
        switch (c) {
            case '"':
                escape = '"';
                break;
            case '\\':
                escape = '\\';
                break;
            case '\b':
                escape = 'b';
                break;
            case '\f':
                escape = 'f';
                break;
            case '\n':
                escape = 'n';
                break;
            case '\r':
                escape = 'r';
                break;
            case '\t':
                escape = 't';
                break;
            default:
                break;
        }
        if (escape != 0) {
            *to++ = '\\';
            *to++ = escape;
        } else if (byte < 0x20) {
            *to++ = '\\';
            *to++ = 'u';
            *to++ = '0';
            *to++ = '0';
            *to++ = hex[byte >> 4];
            *to++ = hex[byte & 0xf];
        } else {
            *to++ = c;
        }
    }
    *to = '"';
}
