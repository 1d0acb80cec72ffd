// The lines of a headless play's turns.
#include "apps/player/TurnLines.h"

#include <charconv>
#include <cstdio>

namespace apps {

std::string Fixed1(float value) {
    char buffer[32];
    // to_chars ignores the locale, so the decimal mark is a point, as JSON needs: 12.34 gives
    // "12.3". A value too long for the buffer, such as 1e35 with its 36 digits before the point,
    // gives "0.0".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return error == std::errc() ? std::string(buffer, end) : std::string("0.0");
}

std::string JsonString(std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // byte below; unsigned, it is copied as it is.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

void PrintTurn(const board::TurnReport& r, bool json) {
    const bool landed = r.landing == board::ShotLanding::Landed;
    if (json) {
        std::printf("{\"turn\":%d,\"angle\":%s,\"tile\":%d,\"popped\":%d,\"dropped\":%d,\"points\":%d,\"movesLeft\":%d,"
                    "\"state\":\"%s\",\"colour\":%s,\"row\":%d,\"column\":%d,\"landing\":\"%s\"}\n",
                    r.turn, Fixed1(r.angle).c_str(), r.tile, r.popped, r.dropped, r.points, r.movesLeft, board::ToString(r.state),
                    JsonString(r.colour).c_str(), r.row, r.column, board::ToString(r.landing));
    } else {
        // The text names a cell only for a ball that landed, and the landing's name otherwise; the
        // JSON line carries row, column and landing in every case.
        const std::string where = landed ? "row " + std::to_string(r.row) + "  column " + std::to_string(r.column)
                                         : std::string(board::ToString(r.landing));
        std::printf("turn %d  angle %s  tile %d  popped %d  dropped %d  points %d  moves %d  %s  colour %s  %s\n", r.turn,
                    Fixed1(r.angle).c_str(), r.tile, r.popped, r.dropped, r.points, r.movesLeft, board::ToString(r.state),
                    r.colour.c_str(), where.c_str());
    }
    // The bonus round gets a line of its own after the turn's, so a reader of the JSON must expect
    // two kinds of object.
    if (!r.bonus) return;
    const board::BonusReport& b = *r.bonus;
    if (json)
        std::printf("{\"bonusRound\":true,\"balls\":%d,\"dropped\":%d,\"points\":%d,\"inked\":%s}\n", b.balls, b.dropped, b.points,
                    b.inked ? "true" : "false");
    else
        std::printf("bonus round  balls %d  dropped %d  points %d%s\n", b.balls, b.dropped, b.points, b.inked ? "  inked" : "");
}

}  // namespace apps
