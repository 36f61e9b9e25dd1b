// Time to make one question's misspellings: Reset plus three HussleWord calls
// per word, as the spelling screen does, for each learning language.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Random.hpp"
#include "engine/text/WordText.hpp"
#include "game/screens/spellingscreen/rules/WordHussler.hpp"
#include "game/screens/spellingscreen/rules/langrules/DARuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/DERuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/ENRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/ESRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/FRRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/NLRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/SVRuleSet.hpp"

namespace {

using tavlora::WordHussler;
using engine::WordText;

// The bound stays part of the array's type, so a word can be added or taken out without changing a
// length elsewhere: Words deduces it and the "words" counter follows. The mix does shape the
// timing, so figures from before and after such an edit don't compare directly.
const char* const kNL[] = {
    "appel", "banaan", "boek", "boom", "brood", "deur", "ei", "fiets", "geel", "hond", "huis", "ijs", "jas", "kaas",
    "kat", "kerk", "kind", "klok", "koe", "kop", "lamp", "leeuw", "maan", "melk", "muis", "neus", "oog", "oor",
    "paard", "peer", "pen", "raam", "rok", "schip", "school", "sleutel", "slang", "sok", "stad", "stoel", "straat",
    "tafel", "tand", "trein", "tuin", "uil", "vis", "vogel", "vork", "water", "wolk", "zee", "zon", "zwaan",
    "aardbei", "bloem", "duif", "eend", "fles", "gitaar", "haas", "ijsbeer", "kikker", "konijn", "lepel", "mes",
    "olifant", "pinguin", "regen", "schaap", "spin", "tijger", "varken", "wortel", "zebra", "bed", "bril", "cadeau",
    "dak", "emmer", "gras", "hemd", "jurk", "kaars", "krant", "ladder", "mand", "nest", "pop", "ring", "sneeuw",
    "taart", "ui", "vlag", "wiel", "zak", "broek", "citroen", "druif", "hoed"};

// "ice cream" is the one entry in these lists with a space, and it goes through HussleWord whole,
// as a single word.
const char* const kEN[] = {
    "apple", "ball", "banana", "bed", "bird", "boat", "book", "bread", "cake", "car", "cat", "chair", "cheese",
    "clock", "cloud", "cow", "cup", "desk", "dog", "door", "duck", "egg", "elephant", "eye", "fish", "flower", "fork",
    "frog", "garden", "girl", "glass", "hat", "horse", "house", "ice cream", "key", "kite", "knife", "lamp", "leaf",
    "lion", "milk", "moon", "mouse", "nose", "orange", "owl", "pen", "pencil", "pig", "rabbit", "rain", "ring",
    "school", "sheep", "ship", "shoe", "snake", "sock", "spoon", "star", "sun", "table", "tiger", "train", "tree",
    "umbrella", "water", "whale", "window", "zebra", "bottle", "bridge", "butterfly", "candle", "carrot", "castle",
    "chicken", "church", "coat", "crown", "dress", "drum", "feather", "ghost", "grapes", "guitar", "hammer", "island",
    "jacket", "ladder", "lemon", "monkey", "mountain", "nest", "penguin", "phone", "queen", "rocket", "scissors"};

// Umlauts and ß stand beside spellings such as "kaese" and "loewe"; "kaese" and "käse" are
// separate entries, each timed on its own.
const char* const kDE[] = {
    "apfel", "ball", "banane", "baum", "bett", "blume", "boot", "brot", "buch", "dach", "ei", "elefant", "ente",
    "fisch", "flasche", "frosch", "gabel", "garten", "glas", "haus", "hund", "hut", "igel", "ja", "jacke", "kaese",
    "katze", "kerze", "kind", "kirche", "klavier", "knopf", "kuh", "lampe", "loewe", "löffel", "maus", "messer",
    "milch", "mond", "name", "nase", "ohr", "pferd", "pilz", "plan", "regen", "ring", "rose", "schaf", "schiff",
    "schlange", "schule", "schuh", "sonne", "spinne", "stern", "stuhl", "tasse", "tisch", "tür", "uhr", "vogel",
    "wasser", "wolke", "zebra", "zug", "straße", "fuß", "käse", "bär", "hähnchen", "brücke", "eis", "eule", "fenster",
    "gurke", "hammer", "honig", "insel", "kamel", "krone", "leiter", "möhre", "nest", "pinguin", "puppe", "rakete",
    "schere", "schnee", "tiger", "trommel", "wal", "würfel", "zitrone", "zwiebel", "baby", "auto", "affe", "kleid"};

// Several words begin with an accented letter, such as "école" and "île", so non-ASCII text occurs
// at the first position as well as inside a word.
const char* const kFR[] = {
    "abeille", "aller", "arbre", "avion", "bateau", "ballon", "banane", "bouteille", "cadeau", "chaise", "chapeau",
    "chat", "cheval", "chien", "citron", "clé", "couteau", "crayon", "école", "éléphant", "étoile", "fenêtre", "fleur",
    "fourchette", "fraise", "fromage", "gâteau", "girafe", "glace", "guitare", "hibou", "île", "jardin", "lait",
    "lampe", "lapin", "lion", "livre", "lune", "maison", "main", "mouton", "nez", "nuage", "oeuf", "oiseau", "orange",
    "pain", "parapluie", "poisson", "pomme", "porte", "poule", "reine", "robe", "roi", "rose", "sac", "serpent",
    "singe", "soleil", "souris", "table", "tasse", "tigre", "train", "vache", "verre", "voiture", "zèbre", "ananas",
    "bougie", "bras", "carotte", "château", "cochon", "couronne", "échelle", "église", "escargot", "feuille",
    "fusée", "grenouille", "lit", "loup", "manteau", "montagne", "mouche", "neige", "ours", "papillon", "pied",
    "pluie", "pont", "raisin", "renard", "tambour", "tortue", "vélo", "fleuve"};

const char* const kES[] = {
    "abeja", "agua", "árbol", "avión", "barco", "balón", "banana", "botella", "caballo", "cama", "casa", "cerdo",
    "coche", "conejo", "cuchara", "cuchillo", "elefante", "estrella", "flor", "fresa", "gallina", "gato", "gafas",
    "guitarra", "helado", "hoja", "huevo", "isla", "jardín", "jirafa", "lámpara", "leche", "león", "libro", "limón",
    "llave", "luna", "lluvia", "manzana", "mano", "mesa", "mono", "montaña", "naranja", "nariz", "nube", "oso",
    "oveja", "pájaro", "pan", "paraguas", "pato", "perro", "pez", "piña", "puerta", "queso", "rana", "ratón", "reina",
    "reloj", "rey", "rosa", "serpiente", "silla", "sol", "taza", "tenedor", "tigre", "tren", "tres", "uva", "vaca",
    "vaso", "ventana", "zapato", "zanahoria", "búho", "castillo", "cebra", "corona", "escalera", "fantasma",
    "globo", "hormiga", "iglesia", "lápiz", "mariposa", "nieve", "niño", "ojo", "oreja", "pingüino", "pollo",
    "puente", "tambor", "tortuga", "vestido", "zorro", "cohete"};

// "bil" is listed twice and nothing removes duplicates, so it counts double in each pass. "ø"
// gives a word of a single letter, the shortest input there is here.
const char* const kDA[] = {
    "abe", "and", "appelsin", "banan", "bil", "bjørn", "blomst", "bog", "bord", "brød", "bil", "dør", "due", "elefant",
    "fisk", "fly", "fod", "frø", "gaffel", "gris", "gul", "hest", "hjerte", "hund", "hus", "hval", "is", "kage", "kat",
    "kirke", "kniv", "ko", "kop", "krone", "lampe", "løve", "mælk", "mand", "måne", "mus", "næse", "ost", "pige",
    "pingvin", "regn", "ring", "ræv", "sko", "sky", "skib", "slange", "sol", "stjerne", "stol", "tiger", "tog", "træ",
    "ugle", "ur", "vand", "vindue", "zebra", "æble", "æg", "ø", "øje", "øre", "ål", "bamse", "bold", "citron",
    "edderkop", "flaske", "frugt", "glas", "guitar", "hammer", "hat", "høne", "jakke", "kanin", "kjole", "lys",
    "måge", "nøgle", "paraply", "pære", "rose", "saks", "sne", "ske", "snegl", "sommerfugl", "spøgelse", "stige",
    "tand", "tromme", "vogn", "bro", "dreng"};

// "kanin" occurs twice and is timed twice per pass; "ö" is the one-letter case.
const char* const kSV[] = {
    "apa", "anka", "apelsin", "banan", "bil", "björn", "blomma", "bok", "bord", "bröd", "dörr", "duva", "elefant",
    "fisk", "flygplan", "fot", "groda", "gaffel", "gris", "gul", "häst", "hjärta", "hund", "hus", "val", "glass",
    "kaka", "katt", "kyrka", "kniv", "ko", "kopp", "krona", "lampa", "lejon", "mjölk", "man", "måne", "mus", "näsa",
    "ost", "flicka", "pingvin", "regn", "ring", "räv", "sko", "moln", "skepp", "orm", "sol", "stjärna", "stol",
    "tiger", "tåg", "träd", "uggla", "klocka", "vatten", "fönster", "zebra", "äpple", "ägg", "ö", "öga", "öra", "ål",
    "nalle", "boll", "citron", "spindel", "flaska", "frukt", "glas", "gitarr", "hammare", "hatt", "höna", "jacka",
    "kanin", "klänning", "ljus", "mås", "nyckel", "paraply", "päron", "ros", "sax", "snö", "sked", "snigel",
    "fjäril", "spöke", "stege", "tand", "trumma", "vagn", "bro", "pojke", "kanin"};

// Taking the array by reference keeps its length, which N is deduced from. Passed by value it
// would decay to a pointer, and the range-based loop below would not compile.
template <std::size_t N>
std::vector<std::u32string> Words(const char* const (&list)[N]) {
    std::vector<std::u32string> words;
    for (const char* word : list) {
        // In UTF-32 an accented letter takes one element instead of two bytes: "tür" is four bytes
        // in the list and three elements here. The conversion is done before the timed loop, so it
        // adds nothing to the figures.
        words.push_back(WordText::FromUtf8(word));
    }
    return words;
}

// One iteration is one word: construct, Reset, three HussleWord calls.
void MisspellWords(benchmark::State& state, const char* language, std::vector<std::u32string> words) {
    // The library may call this function several times with growing iteration counts. Seeding on
    // each call makes draws from the shared generator start from the same point every time.
    engine::Random::global().seed(42);
    // It has to come before the loop, because timing starts with the loop; inside it, the first
    // word would carry the cost of building the rules.
    WordHussler::LoadRulesIfNeeded(); // built once per run, not per word
    // Index of the word to use next, always below words.size(). The list must not be empty, since
    // the loop reads words[next] before any check.
    std::size_t next = 0;
    for (auto _ : state) {
        const std::u32string& word = words[next];
        // Wraps round without a division: with 100 words, 99 is followed by 0. When the iteration
        // count is no multiple of the list length, the early words weigh slightly more: 250
        // iterations over 100 words use the first 50 three times and the rest twice.
        next = next + 1 == words.size() ? 0 : next + 1;
        // A new object for each word, so its construction and destruction are part of the measured
        // time.
        WordHussler hussler(language);
        hussler.Reset();
        // The three calls share one object and one Reset. Moving Reset into this loop would
        // measure a different sequence of work.
        for (int call = 0; call < 3; ++call) {
            // Keeps the compiler from dropping a result nobody reads. The view doesn't own its
            // text, which stays alive in words.
            benchmark::DoNotOptimize(hussler.HussleWord(std::u32string_view(word)));
        }
    }
    // Items are words, not calls: 1000 iterations report 1000 items, though HussleWord ran 3000
    // times.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    // The length of the list, not the number of words processed.
    state.counters["words"] = static_cast<double>(words.size());
}

// The first NL only names the benchmark, "MisspellWords/NL"; the string is what reaches
// WordHussler. Nothing checks that the tag and the array belong together, so keep them in step by
// hand in each of these lines.
BENCHMARK_CAPTURE(MisspellWords, NL, "NL", Words(kNL));
BENCHMARK_CAPTURE(MisspellWords, EN, "EN", Words(kEN));
BENCHMARK_CAPTURE(MisspellWords, DE, "DE", Words(kDE));
BENCHMARK_CAPTURE(MisspellWords, FR, "FR", Words(kFR));
BENCHMARK_CAPTURE(MisspellWords, ES, "ES", Words(kES));
BENCHMARK_CAPTURE(MisspellWords, DA, "DA", Words(kDA));
BENCHMARK_CAPTURE(MisspellWords, SV, "SV", Words(kSV));

// Building all seven rule lists, which happens once per run.
void BuildAllRuleLists(benchmark::State& state) {
    // Calls each Create directly, since LoadRulesIfNeeded builds just once per run and would leave
    // later iterations with nothing to time.
    for (auto _ : state) {
        // Adding up the sizes makes one value depend on all seven lists, so a single DoNotOptimize
        // covers them.
        std::size_t rules = tavlora::NLRuleSet::Create().size() + tavlora::ENRuleSet::Create().size() +
                            tavlora::DERuleSet::Create().size() + tavlora::DARuleSet::Create().size() +
                            tavlora::FRRuleSet::Create().size() + tavlora::ESRuleSet::Create().size() +
                            tavlora::SVRuleSet::Create().size();
        benchmark::DoNotOptimize(rules);
    }
}
// The unit changes only how the time is printed; the library still picks the iteration count.
BENCHMARK(BuildAllRuleLists)->Unit(benchmark::kMicrosecond);

} // namespace

// Defines main, so it must stand outside the unnamed namespace. The benchmarks above register
// themselves during static initialisation, before main runs them.
BENCHMARK_MAIN();
