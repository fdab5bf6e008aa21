#!/usr/bin/env python3
"""Writes a generated OML book of ordinary English prose to standard output.

usage: prose_book.py [--size-mb N] [--encoding utf-8|device]

A few thousand words of everyday English, chosen with a skewed (Zipf-like) frequency, make
sentences of varied shape: narration, dialogue in curly quotes, clauses joined by commas and
dashes, contractions with typographic apostrophes, and names and loan words with accents
(Zoë, café, Erdős). Paragraphs of 2 to 9 sentences, chapters of about 40 KB with a \\x title and
an anchor, a contents page of links, now and then italics, bold, a soft hyphen or a footnote,
whose blocks close the file. The seed is fixed, so every run writes the same book.

--encoding utf-8 (the default) writes UTF-8, as a Linux editor would; --encoding device writes
the very same text in the device character set (Windows-1252, characters it lacks as their \\U
code), so both compile into the same book.
"""
import argparse
import bisect
import itertools
import random
import sys

SEED = 20261213

NOUNS = """
time year people way day man woman child world life hand part place case week company system
program question work government number night point home water room mother area money story fact
month lot right study book eye job word business issue side kind head house service friend father
power hour game line end member law car city community name president team minute idea kid body
information back parent face others level office door health person art war history party result
change morning reason research girl guy moment air teacher force education foot boy age policy
music market sense nation plan college interest death experience effect use class control care
field development role effort rate heart drug show leader light voice wife police mind price
report decision son view relationship town road arm difference value building action model season
society tax director position player record paper space ground form event official matter center
couple site project activity star table need court oil situation cost industry figure street
image phone data picture practice piece land product doctor wall patient worker news test movie
north love support technology step baby computer type attention film tree source organization hair
window evidence population truth song land harbour keeper storm letter village bridge river
lantern almanac island shore silence weather stranger garden winter summer journey promise memory
candle tower mountain valley cliff meadow orchard kitchen cellar attic staircase corridor chapel
market square fountain lighthouse schooner brig gannet gull heron sparrow thrush blackbird fox
hare badger otter pony mare stallion cart wagon lane hedge field barn mill forge anvil hammer
chisel saw ladder rope net hook anchor sail mast deck cabin hold cargo barrel crate sack basket
jug bottle glass cup saucer plate bowl spoon knife fork kettle stove hearth chimney smoke ash
coal log kindling match lamp wick flame spark ember shadow dusk dawn noon midnight hour clock
bell chime whistle drum fiddle flute song tune verse rhyme riddle tale legend rumour secret
lie quarrel bargain debt wage coin purse pocket coat cloak hat bonnet scarf glove boot shoe
button thread needle cloth linen wool silk lace ribbon collar sleeve apron shawl blanket quilt
pillow bed chair bench stool desk drawer shelf cupboard chest trunk box key lock latch hinge
gate fence path track trail ditch puddle pond lake stream brook spring well pump bucket ladle
jar crock loaf bread butter cheese milk cream egg apple pear plum cherry berry nut onion potato
carrot turnip cabbage bean pea barley oats wheat flour salt pepper sugar honey tea coffee wine
ale cider soup stew pie cake biscuit supper breakfast dinner feast fair festival wedding funeral
christening sermon prayer hymn choir parson vicar curate sexton bishop squire farmer shepherd
fisherman sailor captain mate cook baker butcher grocer tailor cobbler smith carpenter mason
weaver miller clerk lawyer magistrate constable soldier officer sergeant widow orphan neighbour
cousin aunt uncle niece nephew grandmother grandfather daughter brother sister husband bride
groom guest visitor traveller pilgrim beggar thief rogue scoundrel gentleman lady servant maid
nurse governess tutor pupil scholar poet painter musician sculptor printer publisher reader
writer editor newspaper pamphlet map chart compass telescope lens mirror portrait frame canvas
brush ink pen pencil quill envelope parcel stamp postman carriage coach horse saddle bridle
stable inn tavern parlour hall ballroom library study garret loft porch veranda terrace lawn
hedgerow copse thicket wood forest moor heath marsh fen dune beach cove bay headland reef rock
pebble sand shell seaweed tide wave spray foam current gale breeze gust squall fog mist drizzle
rain hail snow frost ice thaw puddle rainbow cloud sky sun moon planet comet constellation
horizon distance direction journey voyage crossing passage arrival departure return absence
welcome farewell greeting apology reply answer argument opinion belief doubt fear hope joy grief
sorrow anger pity pride shame courage patience kindness cruelty loyalty betrayal friendship
rivalry jealousy gratitude regret longing comfort danger safety luck fortune misfortune accident
mistake discovery invention machine engine wheel gear lever pulley spring valve pipe boiler
furnace factory warehouse shipyard dock pier quay jetty wharf customs cargo ledger account
invoice receipt contract deed will inheritance estate property acre boundary survey census parish
county province empire kingdom republic colony frontier border capital province provinces
"""

VERBS = """
walked remembered answered listened carried wondered noticed watched opened closed turned
followed reached crossed climbed waited smiled laughed whispered shouted called asked told said
explained promised refused agreed decided hoped feared believed doubted imagined dreamed woke
slept rested stood sat lay leaned knelt bowed nodded shrugged sighed frowned blinked stared
glanced looked saw heard felt touched held lifted dropped pushed pulled dragged threw caught
gathered scattered folded unfolded wrapped tied untied fastened buttoned mended sewed knitted
washed scrubbed swept dusted polished painted wrote read copied signed sealed posted delivered
received sent brought fetched took gave lent borrowed bought sold paid owed counted measured
weighed poured filled emptied boiled baked roasted stirred tasted ate drank swallowed chewed
offered accepted declined thanked greeted welcomed visited left arrived returned departed
travelled wandered hurried rushed strolled marched ran jumped skipped danced sang hummed played
practised studied learned taught trained worked laboured rowed sailed steered anchored drifted
sank floated swam waded dived fished hunted trapped planted sowed harvested reaped ploughed
dug buried hid found lost searched discovered recognised forgot forgave blamed accused defended
protected guarded warned advised reminded persuaded convinced tempted begged demanded ordered
obeyed ignored noticed admired envied pitied loved hated trusted suspected questioned examined
tested proved measured compared described mentioned suggested insisted argued quarrelled
complained apologised admitted confessed denied pretended supposed guessed calculated planned
arranged prepared finished began started stopped paused continued lingered hesitated trembled
shivered shook burned glowed flickered shone faded darkened brightened rose fell climbed sank
broke cracked split shattered spilled splashed dripped leaked flooded froze melted cooled warmed
dried soaked rang knocked rattled creaked groaned sighed howled roared thundered rumbled hissed
murmured muttered stammered recited prayed blessed cursed swore
"""

ADJECTIVES = """
old grey narrow bright cold distant familiar quiet small heavy ordinary new good great little
long young high large early important public bad able free sure real best better strong poor
whole clear dark open short late hard full simple certain deep fine low dead common black white
red green blue brown yellow golden silver pale faint dim sharp dull soft rough smooth thin thick
wide broad steep shallow wet dry warm hot cool damp icy frozen windy stormy calm still silent
noisy loud gentle kind cruel brave timid proud humble honest wicked clever foolish wise patient
eager anxious nervous weary tired sleepy hungry thirsty lonely cheerful merry sad gloomy sullen
stern solemn grave careful careless curious strange odd peculiar rare plain handsome pretty ugly
neat tidy untidy shabby ragged worn faded polished rusty crooked straight round square hollow
empty crowded busy idle sudden slow quick swift steady restless eager tender bitter sweet sour
salty fresh stale rotten ripe green wild tame fierce savage noble ancient modern foreign local
northern southern eastern western inland coastal rural urban remote hidden secret obvious
precious valuable cheap costly generous mean spare narrow endless brief sudden gradual constant
frequent occasional regular usual unusual extraordinary remarkable splendid magnificent dreadful
terrible awful wonderful marvellous pleasant unpleasant comfortable uneasy restless grateful
sorry glad fond jealous bitter furious amused puzzled astonished surprised frightened ashamed
"""

ADVERBS = """
slowly quietly early gently suddenly patiently carefully already again almost always never often
sometimes seldom rarely soon later once twice afterwards before meanwhile still yet just only
even perhaps quite rather nearly hardly barely scarcely certainly surely truly really simply
merely mostly chiefly partly wholly entirely completely utterly softly loudly clearly plainly
sharply briskly eagerly anxiously nervously calmly coldly warmly kindly sadly gladly happily
angrily bitterly proudly humbly honestly foolishly wisely quickly swiftly steadily firmly
tightly loosely lightly heavily deeply faintly dimly brightly openly secretly silently
"""

PREPOSITIONS = """
in on at by from with into onto over under above below across along around behind beside
between beyond through toward towards past near against among inside outside upon within
without beneath
"""

NAMES = """
Ingrid Tobias Margaret Hugh Agnes Bartholomew Clara Edmund Florence Gideon Harriet Isaac
Josephine Kit Lavinia Matthias Nell Oswald Prudence Quentin Rosalind Silas Theodora Ulric
Violet Walter Winifred Ambrose Beatrix Cornelius Dorothea Ezra Felicity Godfrey Hester Jasper
"""

# Names and words with letters beyond ASCII: most are in the device set, "Erdős" is not.
ACCENTED_NAMES = ["Zoë", "René", "Éloise", "Chloé", "Noël", "Anaïs", "José", "Aurélie",
                  "Bénédicte", "Søren", "Jürgen", "Erdős"]
ACCENTED_WORDS = ["café", "naïve", "fiancée", "rôle", "façade", "crème", "résumé", "entrée",
                  "soufflé", "débris", "décor", "protégé"]

PRONOUNS = ["he", "she", "they", "we", "I", "you", "it"]
POSSESSIVES = ["his", "her", "their", "our", "my", "your", "its"]
DETERMINERS = ["the", "the", "the", "a", "a", "this", "that", "every", "no", "one", "some"]
CONJUNCTIONS = ["and", "but", "so", "for", "yet", "while", "because", "although", "when",
                "until", "since", "as", "after", "before", "though"]
AUXILIARIES = ["didn’t", "couldn’t", "wouldn’t", "don’t", "won’t", "can’t", "shouldn’t"]
OPENINGS = ["I’m sure", "It’s true", "That’s all", "We’ll see", "You’re right", "Well",
            "Listen", "Of course", "I’d say"]
PRESENT_VERBS = ["know", "think", "want", "see", "mean", "remember", "care", "understand",
                 "believe", "like", "mind", "expect"]
SAID = ["said", "asked", "answered", "whispered", "replied", "called", "muttered", "added"]


def words(text):
    return text.split()


class Zipf:
    """Picks from a list with weight 1/(rank + 2), so a few words are common and most rare."""

    def __init__(self, rng, items):
        self.rng = rng
        self.items = list(dict.fromkeys(items))  # in order, without repeats
        weights = [1.0 / (rank + 2) for rank in range(len(self.items))]
        self.cumulative = list(itertools.accumulate(weights))

    def __call__(self):
        x = self.rng.random() * self.cumulative[-1]
        return self.items[bisect.bisect_left(self.cumulative, x)]


class Prose:
    def __init__(self, rng):
        self.rng = rng
        self.noun = Zipf(rng, words(NOUNS))
        self.verb = Zipf(rng, words(VERBS))
        self.adjective = Zipf(rng, words(ADJECTIVES))
        self.adverb = Zipf(rng, words(ADVERBS))
        self.preposition = Zipf(rng, words(PREPOSITIONS))
        self.name = Zipf(rng, words(NAMES))
        self.footnotes = []

    def chance(self, p):
        return self.rng.random() < p

    def pick(self, items):
        return items[self.rng.randrange(len(items))]

    def person(self):
        if self.chance(0.08):
            return self.pick(ACCENTED_NAMES)
        return self.name()

    def noun_phrase(self):
        parts = [self.pick(POSSESSIVES) if self.chance(0.25) else self.pick(DETERMINERS)]
        if self.chance(0.45):
            parts.append(self.adjective())
            if self.chance(0.12):
                parts.append(self.adjective())
        noun = self.pick(ACCENTED_WORDS) if self.chance(0.01) else self.noun()
        if self.chance(0.01) and len(noun) > 6:
            noun = noun[:3] + "\\-" + noun[3:]
        parts.append(noun)
        if parts[0] == "a" and parts[1][0] in "aeiou":
            parts[0] = "an"
        return " ".join(parts)

    def subject(self):
        r = self.rng.random()
        if r < 0.3:
            return self.person()
        if r < 0.55:
            return self.pick(PRONOUNS)
        return self.noun_phrase()

    def clause(self):
        parts = [self.subject()]
        if self.chance(0.2):
            parts.append(self.adverb())
        if self.chance(0.06):
            parts.append(self.pick(AUXILIARIES))
            parts.append(self.pick(PRESENT_VERBS))
        else:
            parts.append(self.verb())
        if self.chance(0.7):
            parts.append(self.noun_phrase())
        for _ in range(self.rng.randrange(3)):
            parts.append(self.preposition())
            parts.append(self.noun_phrase())
        if self.chance(0.15):
            parts.append(self.adverb())
        return " ".join(parts)

    def styled(self, sentence):
        if self.chance(0.03):
            tokens = sentence.split(" ")
            i = self.rng.randrange(len(tokens))
            tag = "\\i" if self.chance(0.7) else "\\B"
            tokens[i] = tag + tokens[i] + tag
            sentence = " ".join(tokens)
        return sentence

    def sentence(self):
        text = self.clause()
        for _ in range(self.rng.randrange(3) if self.chance(0.5) else 0):
            joint = self.pick([", " + self.pick(CONJUNCTIONS) + " ", " — ", "; "])
            text += joint + self.clause()
        text = text[0].upper() + text[1:]
        return self.styled(text) + self.pick([".", ".", ".", ".", ".", "!", "?", "…"])

    def dialogue(self):
        spoken = self.sentence()
        if self.chance(0.25):
            spoken = self.pick(OPENINGS) + ", " + spoken[0].lower() + spoken[1:]
        if spoken[-1] == ".":
            spoken = spoken[:-1] + ","
        return "“" + spoken + "” " + self.person() + " " + self.pick(SAID) + "."

    def paragraph(self):
        count = 2 + self.rng.randrange(8)
        sentences = []
        for _ in range(count):
            sentences.append(self.dialogue() if self.chance(0.2) else self.sentence())
        if self.chance(0.04):
            note = "n%d" % (len(self.footnotes) + 1)
            self.footnotes.append((note, " ".join(self.sentence() for _ in range(2))))
            sentences[-1] += "\\Fn=\"%s\"*\\Fn" % note
        return " ".join(sentences)

    def title(self):
        adjective = self.adjective().capitalize()
        article = self.pick(["The", "A", "Of"])
        if article == "A" and adjective[0] in "AEIOU":
            article = "An"
        return " ".join([article, adjective, self.noun().capitalize()])


def book(size):
    rng = random.Random(SEED)
    prose = Prose(rng)
    chapters = []  # (anchor, title, text)
    total = 0
    while total < size:
        number = len(chapters) + 1
        title = "Chapter %d: %s" % (number, prose.title())
        paragraphs = []
        length = 0
        target = 30000 + rng.randrange(20000)
        while length < target:
            paragraph = prose.paragraph()
            paragraphs.append(paragraph)
            length += len(paragraph.encode("utf-8")) + 2
        chapters.append(("chapter-%d" % number, title, "\n\n".join(paragraphs)))
        total += length
    out = ['\\v\nTITLE="The Harbour Almanac"\nAUTHOR="prose_book.py"\n'
           'PUBLISHER="Folian Benchmarks"\n\\v\\c\\l\\BThe Harbour Almanac\\B\\l\\c\n\n'
           '\\p\\c\\BContents\\B\\c\n\n']
    out.extend('\\q="#%s"%s\\q\n' % (anchor, title) for anchor, title, _ in chapters)
    for anchor, title, text in chapters:
        out.append('\n\\c\\B\\x%s\\x\\B\\c\\Q="%s"\n\n' % (title, anchor))
        out.append(text)
        out.append("\n")
    for note, text in prose.footnotes:
        out.append('<footnote id="%s">\n%s\n</footnote>\n' % (note, text))
    return "".join(out)


def device_bytes(text):
    """Windows-1252, with \\U codes for characters it lacks (as the compiler reads them)."""
    def escape(error):
        bad = error.object[error.start:error.end]
        return ("".join("\\U%04X" % ord(c) for c in bad), error.end)

    import codecs
    codecs.register_error("oml_unicode_escape", escape)
    return text.encode("cp1252", errors="oml_unicode_escape")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size-mb", type=float, default=10)
    parser.add_argument("--encoding", choices=["utf-8", "device"], default="utf-8")
    args = parser.parse_args()
    text = book(int(args.size_mb * 1024 * 1024))
    data = text.encode("utf-8") if args.encoding == "utf-8" else device_bytes(text)
    sys.stdout.buffer.write(data)


if __name__ == "__main__":
    main()
