/*
 * Converts floats, monsters, eggs and monster lists to graphs and back, nesting one conversion in
 * another: a list or an egg calls the monster functions, which box each enumeration as an object
 * of its own. Reading checks the class name before it fetches members by name. A graph of the
 * wrong shape ends in InvalidCastException, and the outer levels put the member or element in
 * front of the message, so the text leads to the damaged spot.
 */
#include "foundation/StreamTraits.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/Nrbf.h"

namespace Pelotrix::Utils {

namespace {

constexpr std::string_view kEggClass = StreamTraits<DNAMain::EggPtr>::className;
constexpr std::string_view kMonsterClass = StreamTraits<DNAMain::MonsterPtr>::className;

// The result points into `graph`, so it must not outlive it. A graph that is not an object has
// nothing to find and ends in the same exception; `owner` serves only the message.
const Graph& Member(const Graph& graph, const char* name, std::string_view owner) {
    auto it = graph.find(name);
    if (it == graph.end()) {
        throw InvalidCastException("stored " + std::string(owner) + " has no member " + name);
    }
    return *it;
}

// The member is a boxed enumeration, not a bare number, so its own class name is checked too. The
// inner error knows only the enumeration; the rethrow adds which member held it.
template <typename E>
E EnumMember(const Graph& graph, const char* name, std::string_view owner) {
    const Graph& member = Member(graph, name, owner);
    try {
        return StreamTraits<E>::FromGraph(member);
    } catch (const InvalidCastException& e) {
        throw InvalidCastException("member " + std::string(name) + " of " + std::string(owner) + ": " +
                                   e.what());
    }
}

}  // namespace

std::string DescribeGraph(const Graph& graph) {
    if (graph.is_object()) {
        auto it = graph.find("$class");
        if (it != graph.end() && it->is_string())
            return it->get<std::string>();
        if (graph.contains("$ref"))
            return "a reference to an object already being read";
        return "an object without a class";
    }
    if (graph.is_null())
        return "null";
    if (graph.is_array())
        return "an array";
    if (graph.is_string())
        return "a string";
    if (graph.is_boolean())
        return "a bool";
    // Reached by elimination: the other JSON kinds a stream graph can hold were tested above.
    return "a number";
}

void ThrowCast(const Graph& graph, std::string_view expected) {
    throw InvalidCastException("Unable to cast object of type '" + DescribeGraph(graph) + "' to type '" +
                               std::string(expected) + "'.");
}

// A number with a fraction part in its type, even 5.0, is refused, and so is an integer outside
// the range: nothing is rounded or wrapped. 3000000000 fails the range test and falls through to
// the throw.
int32_t Int32Member(const Graph& graph, const char* name, std::string_view owner) {
    const Graph& member = Member(graph, name, owner);
    if (member.is_number_integer()) {
        // The number of a decoded stream may come back signed or unsigned.
        if (member.is_number_unsigned()) {
            // Compared as unsigned, because a value above the int64 range would turn negative if
            // read as int64_t and could then pass as a small number.
            auto raw = member.get<uint64_t>();
            if (raw <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return static_cast<int32_t>(raw);
        } else {
            auto raw = member.get<int64_t>();
            if (raw >= std::numeric_limits<int32_t>::min() && raw <= std::numeric_limits<int32_t>::max()) {
                return static_cast<int32_t>(raw);
            }
        }
    }
    throw InvalidCastException("member " + std::string(name) + " of stored " + std::string(owner) +
                               " is not a 32-bit integer");
}

// JSON has no number for NaN or the infinities, hence the strings. A finite float widens to double
// without loss, so FromGraph gets the same float back.
Graph StreamTraits<float>::ToGraph(float value) {
    Graph number;
    if (std::isnan(value)) {
        number = "NaN";
    } else if (std::isinf(value)) {
        number = value > 0 ? "Infinity" : "-Infinity";
    } else {
        number = value;
    }
    return Graph{{"$class", className}, {"m_value", std::move(number)}};
}

float StreamTraits<float>::FromGraph(const Graph& graph) {
    ExpectClass(graph, className);
    const Graph& member = Member(graph, "m_value", className);
    // An integer is accepted as well, so a stored 1 reads as 1.0f.
    if (member.is_number())
        return member.get<float>();
    // Comparing with a string is simply false for a member of another kind, so null or an array
    // reaches the throw below.
    if (member == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (member == "Infinity")
        return std::numeric_limits<float>::infinity();
    if (member == "-Infinity")
        return -std::numeric_limits<float>::infinity();
    throw InvalidCastException("member m_value of stored System.Single is " + DescribeGraph(member));
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// Writing and reading both take the name from here and therefore agree on it.
const std::string& MonsterListClassName() {
    static const std::string name =
        "System.Collections.Generic.List`1[[Pelotrix.DNAMain.Monster, " + Nrbf::LibraryDisplayName() + "]]";
    return name;
}

// Each inner pair starts with a string, so the braces build an object rather than an array, and
// ordered_json keeps the members in the order written here.
Graph MonsterToGraph(const DNAMain::Monster& monster) {
    return Graph{{"$class", kMonsterClass},
                 {"_type", StreamTraits<MobType>::ToGraph(monster.Type())},
                 {"_dnaType", StreamTraits<DNAType>::ToGraph(monster.DnaType())},
                 {"_stars", StreamTraits<Stars>::ToGraph(monster.Star())}};
}

DNAMain::MonsterPtr MonsterFromGraph(const Graph& graph) {
    // Must come before ExpectClass, which throws for null; an egg without a monster and an empty
    // list slot both rely on it.
    if (graph.is_null())
        return nullptr;
    ExpectClass(graph, kMonsterClass);
    // C++ leaves the order of the arguments open, so when several members are bad, the one
    // reported may vary.
    return std::make_shared<DNAMain::Monster>(EnumMember<MobType>(graph, "_type", kMonsterClass),
                                              EnumMember<DNAType>(graph, "_dnaType", kMonsterClass),
                                              EnumMember<Stars>(graph, "_stars", kMonsterClass));
}

// `egg` must not be null; EncodeStored returns the empty text for a null one before it gets here.
// A missing monster is written as an explicit null, because FromGraph requires the member to be
// present.
Graph StreamTraits<DNAMain::EggPtr>::ToGraph(const DNAMain::EggPtr& egg) {
    const DNAMain::MonsterPtr& monster = egg->Monster();
    return Graph{{"$class", kEggClass},
                 {"_eggType", StreamTraits<DNAMain::EggType>::ToGraph(egg->EggType())},
                 {"_rare", StreamTraits<DNAMain::Rare>::ToGraph(egg->Rare())},
                 {"_monster", monster ? MonsterToGraph(*monster) : Graph(nullptr)}};
}

DNAMain::EggPtr StreamTraits<DNAMain::EggPtr>::FromGraph(const Graph& graph) {
    if (graph.is_null())
        return nullptr;
    ExpectClass(graph, kEggClass);
    auto eggType = EnumMember<DNAMain::EggType>(graph, "_eggType", kEggClass);
    auto rare = EnumMember<DNAMain::Rare>(graph, "_rare", kEggClass);
    DNAMain::MonsterPtr monster;
    // The lookup sits inside the try, so an absent _monster gets the same prefix as a damaged one.
    // A null _monster is no error and gives an egg without a monster.
    try {
        monster = MonsterFromGraph(Member(graph, "_monster", kEggClass));
    } catch (const InvalidCastException& e) {
        throw InvalidCastException(std::string("member _monster of ") + std::string(kEggClass) + ": " +
                                   e.what());
    }
    return std::make_shared<DNAMain::Egg>(eggType, rare, std::move(monster));
}

Graph StreamTraits<std::shared_ptr<DNAMain::MonsterList>>::ToGraph(
    const std::shared_ptr<DNAMain::MonsterList>& list) {
    Graph items = Graph::array();
    // Null entries are written too, so every monster keeps its position.
    for (const DNAMain::MonsterPtr& monster : list->Items()) {
        items.push_back(monster ? MonsterToGraph(*monster) : Graph(nullptr));
    }
    return Graph{{"$class", MonsterListClassName()},
                 {"_items", std::move(items)},
                 {"_size", list->Count()},
                 {"_version", list->Version()}};
}

std::shared_ptr<DNAMain::MonsterList> StreamTraits<std::shared_ptr<DNAMain::MonsterList>>::FromGraph(
    const Graph& graph) {
    if (graph.is_null())
        return nullptr;
    const std::string& className = MonsterListClassName();
    ExpectClass(graph, className);
    const Graph& itemsGraph = Member(graph, "_items", className);
    if (!itemsGraph.is_array()) {
        throw InvalidCastException("member _items of stored " + className + " is " +
                                   DescribeGraph(itemsGraph) + ", not an array");
    }
    std::vector<DNAMain::MonsterPtr> items;
    items.reserve(itemsGraph.size());
    for (const Graph& item : itemsGraph) {
        try {
            items.push_back(MonsterFromGraph(item));
        } catch (const InvalidCastException& e) {
            // Only elements read so far are in `items`, so its size is the zero-based index of the
            // failing one: if the third fails, the message says element 2.
            throw InvalidCastException("element " + std::to_string(items.size()) +
                                       " of the stored monster list: " + e.what());
        }
    }
    int32_t size = Int32Member(graph, "_size", className);
    int32_t version = Int32Member(graph, "_version", className);
    // FromFields reports fields it refuses as std::invalid_argument. Turned into
    // InvalidCastException, the failure reaches the handler in DecodeStored that adds the key.
    try {
        return std::make_shared<DNAMain::MonsterList>(
            DNAMain::MonsterList::FromFields(std::move(items), size, version));
    } catch (const std::invalid_argument& e) {
        throw InvalidCastException(std::string("stored monster list: ") + e.what());
    }
}

}  // namespace Pelotrix::Utils
