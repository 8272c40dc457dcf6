// Cross-check of the matcher against a reference matcher that exists only here: a recursive
// backtracker over a small syntax tree (literals, ".", sets, groups, "*" and alternation),
// run on random small patterns and texts.
#include "PatternTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavik {
namespace {

// Random syntax trees are printed as pattern text for the real engine and are also matched
// directly by a simple backtracker, and both must agree on success, end and groups. The generator
// builds the tree, numbers the groups and prints the pattern; the reference walks the same tree
// without parsing anything, so the printed text has to mean exactly what the tree says. The
// generator also draws the texts from the same sequence of numbers, so one more or one fewer draw
// changes everything after it in that round.
struct Node {
    // The kind decides which fields count: Char uses ch, Set uses members and complement, Group
    // uses its number and its first child, Star only its first child, and Seq and Alt all
    // children. A Seq without children matches the empty text.
    enum class Kind { Char, Any, Set, Group, Star, Seq, Alt } kind = Kind::Seq;
    char16_t ch = 0;
    std::u16string members;
    bool complement = false;
    int group = 0;
    // Children are held by value, so copying a node copies its whole subtree. A vector of the type
    // still being defined is allowed since C++17.
    std::vector<Node> kids;
};

// Positions count characters and the end is exclusive, so an empty group has start equal to end,
// while -1 marks a group that took no part.
struct Capture {
    int start = -1;
    int end = -1;
};

// Matches in the same order of preference as the engine: greedy stars, left branches first,
// and a star whose pass matched nothing stops after that pass.
class Reference {
public:
    // Only a reference is kept, so the text must outlive this object.
    explicit Reference(const std::u16string& text) : text_(text) {}

    bool matchAt(const Node& root, int start, int& end) {
        // One object serves all starts of a text, so groups left by an earlier start have to be
        // cleared first.
        for (Capture& c : caps_) {
            c = Capture{};
        }
        // The last continuation accepts whatever end it is given, so the first path in order of
        // preference wins, not the longest: "a\|ab" on "ab" ends at 1. On failure, end keeps its
        // old value.
        return match(root, start, [&](int e) {
            end = e;
            return true;
        });
    }
    Capture capture(int g) const { return caps_[static_cast<size_t>(g)]; }

private:
    using Cont = std::function<bool(int)>;

    // Returns true only if the node matches at pos and the continuation k, which stands for the
    // rest of the pattern, accepts the position reached. A false from k sends control back to the
    // next untried choice.
    bool match(const Node& n, int pos, const Cont& k) {
        const int size = static_cast<int>(text_.size());
        switch (n.kind) {
        case Node::Kind::Char:
            return pos < size && text_[static_cast<size_t>(pos)] == n.ch && k(pos + 1);
        case Node::Kind::Any:
            return pos < size && k(pos + 1);
        case Node::Kind::Set: {
            // Without this check a complemented set would read past the end of the text.
            if (pos >= size) {
                return false;
            }
            const bool in = n.members.find(text_[static_cast<size_t>(pos)]) != std::u16string::npos;
            // For "[^a]" and the character "b", in is false and complement true, so they differ
            // and the set matches.
            return in != n.complement && k(pos + 1);
        }
        case Node::Kind::Group:
            // The group is recorded before the rest runs and put back if the rest fails. With
            // "\(a\)*a" on "aa" the second pass sets the group to 1..2, the final "a" then fails,
            // and the restored 0..1 is the right answer.
            return match(n.kids[0], pos, [&, pos](int e) {
                const Capture old = caps_[static_cast<size_t>(n.group)];
                caps_[static_cast<size_t>(n.group)] = Capture{pos, e};
                if (k(e)) {
                    return true;
                }
                caps_[static_cast<size_t>(n.group)] = old;
                return false;
            });
        case Node::Kind::Star:
            // Another pass is tried before stopping, which makes the star greedy. A pass that ends
            // where it began goes on to k; repeating the star there would recurse without end.
            return match(n.kids[0], pos,
                         [&, pos](int e) { return e == pos ? k(e) : match(n, e, k); }) ||
                   k(pos);
        case Node::Kind::Seq:
            return sequence(n, 0, pos, k);
        case Node::Kind::Alt:
            for (const Node& kid : n.kids) {
                if (match(kid, pos, k)) {
                    return true;
                }
            }
            return false;
        }
        return false;
    }

    // The index travels in the continuation, so when a later piece fails, an earlier one can offer
    // another end and the pieces after it are matched afresh.
    bool sequence(const Node& n, size_t i, int pos, const Cont& k) {
        if (i == n.kids.size()) {
            return k(pos);
        }
        return match(n.kids[i], pos, [&, i](int e) { return sequence(n, i + 1, e, k); });
    }

    const std::u16string& text_;
    // Groups are numbered 1 to 9 and slot 0 stays unused; a tenth group would index past the
    // array.
    Capture caps_[10];
};

class Generator {
public:
    explicit Generator(uint32_t seed) : seed_(seed) {}

    // n must not be zero. The unsigned product wraps modulo 2^32, and the upper bits are used
    // because the low bits of such a generator repeat quickly. Seed 1 becomes 1103527590, whose
    // upper half is 16838, so next(4) gives 2.
    uint32_t next(uint32_t n) {
        seed_ = seed_ * 1103515245u + 12345u;
        return (seed_ >> 16) % n;
    }

    // An alternation of sequences, numbering groups in the order their "\(" is written.
    Node alternation(int depth) {
        Node alt;
        alt.kind = Node::Kind::Alt;
        const uint32_t branches = 1 + (next(4) == 0 ? 1 : 0);
        for (uint32_t i = 0; i < branches; ++i) {
            alt.kids.push_back(sequence(depth));
        }
        return alt;
    }

    // No extra brackets are needed: alternations occur only at the root or inside a group, and a
    // star's child is a single atom.
    std::u16string print(const Node& n) const {
        switch (n.kind) {
        case Node::Kind::Char:
            return std::u16string(1, n.ch);
        case Node::Kind::Any:
            return u".";
        case Node::Kind::Set:
            return (n.complement ? u"[^" : u"[") + n.members + u"]";
        case Node::Kind::Group:
            return u"\\(" + print(n.kids[0]) + u"\\)";
        case Node::Kind::Star:
            return print(n.kids[0]) + u"*";
        case Node::Kind::Seq: {
            std::u16string s;
            for (const Node& kid : n.kids) {
                s += print(kid);
            }
            return s;
        }
        case Node::Kind::Alt: {
            std::u16string s;
            for (size_t i = 0; i < n.kids.size(); ++i) {
                s += (i == 0 ? u"" : u"\\|") + print(n.kids[i]);
            }
            return s;
        }
        }
        return u"";
    }

    int groups() const { return groups_; }

private:
    Node sequence(int depth) {
        Node seq;
        seq.kind = Node::Kind::Seq;
        const uint32_t pieces = next(4);
        for (uint32_t i = 0; i < pieces; ++i) {
            // The local variable hides the method of the same name within its own initializer, so
            // the call needs this->.
            Node atom = this->atom(depth);
            if (next(3) == 0) {
                Node star;
                star.kind = Node::Kind::Star;
                star.kids.push_back(std::move(atom));
                seq.kids.push_back(std::move(star));
            } else {
                seq.kids.push_back(std::move(atom));
            }
        }
        return seq;
    }

    Node atom(int depth) {
        Node n;
        // Groups are the picks 5 and 6, offered only while depth remains and fewer than nine are
        // in use, which ends the recursion and keeps the numbers within the capture array.
        const uint32_t pick = next(depth > 0 && groups_ < 9 ? 7 : 5);
        if (pick <= 1) {
            n.kind = Node::Kind::Char;
            n.ch = pick == 0 ? u'a' : u'b';
        } else if (pick == 2) {
            n.kind = Node::Kind::Any;
        } else if (pick <= 4) {
            n.kind = Node::Kind::Set;
            n.complement = pick == 4;
            n.members = next(2) == 0 ? u"a" : u"ab";
        } else {
            n.kind = Node::Kind::Group;
            // The number is taken before the contents are built, so an outer group gets a lower
            // number than those inside it, as in the written pattern.
            n.group = ++groups_;
            n.kids.push_back(alternation(depth - 1));
        }
        return n;
    }

    uint32_t seed_;
    int groups_ = 0;
};

TEST(PatternReference, RandomPatternsAgree) {
    MemoryPlatform platform;
    int compared = 0;
    for (uint32_t round = 0; round < 3000; ++round) {
        // The seed depends only on the round, so a failure repeats on each run, and the new
        // generator counts its groups from zero.
        Generator gen(round * 7919u + 1u);
        const Node root = gen.alternation(2);
        const std::u16string pattern = gen.print(root);
        CompiledPattern compiled;
        ASSERT_EQ(compilePattern(spanOf(pattern), MagicLevel::Magic, 0, platform, compiled),
                  PatternError::None);
        for (int t = 0; t < 4; ++t) {
            std::u16string text;
            const uint32_t length = gen.next(9);
            for (uint32_t i = 0; i < length; ++i) {
                // Texts also hold "c", which no pattern names, so only "." and complemented sets
                // can match it.
                text += static_cast<char16_t>(u'a' + gen.next(3));
            }
            const VectorLines lines(text);
            Reference reference(text);
            PatternMatcher matcher(compiled, lines, CaseRule::MatchCase, platform);
            // The position after the last character is included, since a pattern that can be empty
            // matches there.
            for (int start = 0; start <= static_cast<int>(text.size()); ++start) {
                int end = -1;
                const bool expected = reference.matchAt(root, start, end);
                const MatchResult r = matcher.matchAt(MatchPos{0, 2 * start});
                std::string where;
                for (char16_t c : pattern + u" on " + text) {
                    where += static_cast<char>(c);
                }
                where += " at " + std::to_string(start);
                ASSERT_EQ(r.matched(), expected) << where << "\n" << dumpProgram(compiled);
                ++compared;
                if (!expected) {
                    continue;
                }
                EXPECT_EQ(r.match.end, (MatchPos{0, 2 * end})) << where;
                for (int g = 1; g <= gen.groups(); ++g) {
                    const Capture c = reference.capture(g);
                    const MatchSpan& span = r.groups[g];
                    ASSERT_EQ(span.isSet(), c.start >= 0) << where << " group " << g;
                    if (c.start >= 0) {
                        EXPECT_EQ(span.start, (MatchPos{0, 2 * c.start})) << where << " g" << g;
                        EXPECT_EQ(span.end, (MatchPos{0, 2 * c.end})) << where << " g" << g;
                    }
                }
            }
        }
    }
    // Each of the 3000 rounds compares four texts at one start or more, at least 12000
    // comparisons, so this fails only if the loops were cut short.
    EXPECT_GT(compared, 10000);
}

} // namespace
} // namespace tavik
