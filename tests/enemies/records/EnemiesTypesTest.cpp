// Each kind's manager settings are read under its own key with their quantity, one and one by
// default, and a quantity that does not fit names the resource, the key and the value.

#include "enemies/records/common/EnemiesTypes.h"

#include "frame/core/LoadException.h"
#include "frame/records/JsonResourceLoader.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

/// (initial, max) of a kind, none when the kind is not listed.
using Quantity = std::optional<std::pair<int, int>>;

// A template because each kind has its own configuration type; the only thing it needs from them
// is an EnemyQuantity member.
template <class C> Quantity QuantityOf(const std::optional<C>& kind) {
    if (!kind)
        return std::nullopt;
    return std::make_pair(kind->EnemyQuantity.InitialSimultaneousNumberAllowed,
                          kind->EnemyQuantity.MaxSimultaneousAllowedNumber);
}

/// Horlobomb, sniffer, dummy, saboteur, desolderer, thief, zapper.
std::vector<Quantity> Quantities(const EnemiesTypes& types) {
    // The expected lists below are matched by position, so this order is part of every case: the
    // thief is the sixth entry, the zapper the seventh. A new kind has to be added here and in
    // each list at the same place.
    return {QuantityOf(types.HorlobombManagerConfiguration),  QuantityOf(types.SnifferManagerConfiguration),
            QuantityOf(types.DummyManagerConfiguration),      QuantityOf(types.SaboteurManagerConfiguration),
            QuantityOf(types.DesoldererManagerConfiguration), QuantityOf(types.ThiefManagerConfiguration),
            QuantityOf(types.ZapperManagerConfiguration)};
}

TEST(EnemiesTypesTest, BuiltRecordsAllowOneEnemyUnlessGivenTheirQuantity) {
    // std::in_place builds a default record inside the optional. Without it the optional would be
    // empty and QuantityOf would return none instead of {1, 1}.
    EXPECT_EQ(QuantityOf(std::optional<SaboteurManagerConfiguration>(std::in_place)), Quantity({1, 1}));
    EXPECT_EQ(
        QuantityOf(std::optional<ThiefManagerConfiguration>(std::in_place, EnemyQuantityConfiguration(2, 4))),
        Quantity({2, 4}));
}

// The name becomes the suffix of the generated test's name, so it must be unique within its suite
// and hold no spaces or punctuation.
struct ReadCase {
    const char* name;
    const char* json;
    std::vector<Quantity> quantities;
};

class EnemiesTypesReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(EnemiesTypesReadTest, EachKindReadsItsOwnKey) {
    const EnemiesTypes types = JsonResourceLoader::Parse<EnemiesTypes>("EnemiesTypesTest", GetParam().json);
    // Compares all seven entries at once, so a kind that shows up without being listed fails the
    // case just as a missing one does.
    EXPECT_EQ(Quantities(types), GetParam().quantities);
}

const std::optional<std::pair<int, int>> NONE = std::nullopt;

// An empty object counts as listed and gets {1, 1}, while null counts as not listed. Half a
// quantity is completed with 1: a saboteur maximum of 2 gives {1, 2}, a dummy start of 1 gives {1,
// 1}. In the last case each kind has its own pair, from {1, 2} to {7, 8}, so a kind read under
// another's key, or a start and maximum swapped, can't go unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemiesTypesReadTest,
    ::testing::Values(
        ReadCase{"Empty", "{}", {NONE, NONE, NONE, NONE, NONE, NONE, NONE}},
        ReadCase{"ThiefWithoutQuantity",
                 R"({"thief": {}, "zapper": null})",
                 {NONE, NONE, NONE, NONE, NONE, Quantity({1, 1}), NONE}},
        ReadCase{"HalfAQuantity",
                 R"({"saboteur": {"quantity": {"maxSimultaneousAllowedNumber": 2}},
                     "dummy": {"quantity": {"initialSimultaneousAllowedNumber": 1}}})",
                 {NONE, NONE, Quantity({1, 1}), Quantity({1, 2}), NONE, NONE, NONE}},
        ReadCase{
            "AllSeven",
            R"({"horlobomb": {"quantity": {"initialSimultaneousAllowedNumber": 1, "maxSimultaneousAllowedNumber": 2}},
                     "sniffer": {"quantity": {"initialSimultaneousAllowedNumber": 2, "maxSimultaneousAllowedNumber": 3}},
                     "dummy": {"quantity": {"initialSimultaneousAllowedNumber": 3, "maxSimultaneousAllowedNumber": 4}},
                     "saboteur": {"quantity": {"initialSimultaneousAllowedNumber": 4, "maxSimultaneousAllowedNumber": 5}},
                     "desolderer": {"quantity": {"initialSimultaneousAllowedNumber": 5, "maxSimultaneousAllowedNumber": 6}},
                     "thief": {"quantity": {"initialSimultaneousAllowedNumber": 6, "maxSimultaneousAllowedNumber": 7}},
                     "zapper": {"quantity": {"initialSimultaneousAllowedNumber": 7, "maxSimultaneousAllowedNumber": 8}}})",
            {Quantity({1, 2}), Quantity({2, 3}), Quantity({3, 4}), Quantity({4, 5}), Quantity({5, 6}),
             Quantity({6, 7}), Quantity({7, 8})}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// Describes a text that parses as JSON but breaks a rule of the records, so the refusal comes from
// reading the values and not from the syntax.
struct MisfitCase {
    const char* name;
    const char* json;
    /// Every text the error must hold: the resource, the key's path, the value.
    std::vector<std::string> said;
};

class EnemiesTypesMisfitTest : public ::testing::TestWithParam<MisfitCase> {};

TEST_P(EnemiesTypesMisfitTest, NamesTheResourceTheKeyAndTheValue) {
    try {
        // Only the throw matters, so the result is dropped. If nothing is thrown, FAIL reports the
        // accepted text and leaves the test; an exception of another type isn't caught here and
        // fails the test as well.
        JsonResourceLoader::Parse<EnemiesTypes>("EnemiesTypesTest", GetParam().json);
        FAIL() << "accepted " << GetParam().json;
    } catch (const LoadException& e) {
        const std::string message = e.what();
        // Each text is searched for on its own, which leaves the wording and order of the message
        // free. EXPECT goes on after a miss, so one run lists everything that is lacking.
        for (const std::string& part : GetParam().said)
            EXPECT_NE(message.find(part), std::string::npos) << message << " lacks " << part;
    }
}

// The start must be at least 1, and the maximum can't be below the start: 2 against 3 is refused,
// and the message holds both numbers. The rule also applies when the start is left out, as a
// saboteur maximum of 0 is below the default of 1. For a kind that isn't an object the message
// gives the JSON type found, "number", where the other cases expect the value itself.
INSTANTIATE_TEST_SUITE_P(
    Misfits, EnemiesTypesMisfitTest,
    ::testing::Values(
        MisfitCase{"NoEnemyAtFirst",
                   R"({"thief": {"quantity": {"initialSimultaneousAllowedNumber": 0}}})",
                   {"EnemiesTypesTest", "thief.quantity.initialSimultaneousAllowedNumber", "0"}},
        MisfitCase{
            "MaximumBelowTheStart",
            R"({"dummy": {"quantity": {"initialSimultaneousAllowedNumber": 3, "maxSimultaneousAllowedNumber": 2}}})",
            {"EnemiesTypesTest", "dummy.quantity.maxSimultaneousAllowedNumber", "2", "3"}},
        MisfitCase{"SaboteurMaximumBelowItsDefault",
                   R"({"saboteur": {"quantity": {"maxSimultaneousAllowedNumber": 0}}})",
                   {"EnemiesTypesTest", "saboteur.quantity.maxSimultaneousAllowedNumber", "0"}},
        MisfitCase{"KindNotAnObject", R"({"zapper": 3})", {"EnemiesTypesTest", "zapper", "number"}},
        MisfitCase{"QuantityNotANumber",
                   R"({"sniffer": {"quantity": {"maxSimultaneousAllowedNumber": "many"}}})",
                   {"EnemiesTypesTest", "sniffer.quantity.maxSimultaneousAllowedNumber", "many"}}),
    [](const ::testing::TestParamInfo<MisfitCase>& info) { return info.param.name; });

} // namespace
} // namespace game
