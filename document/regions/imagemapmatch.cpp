/*
 * Decides in phases which stored id each region keeps, with all working state in one RegionMatch
 * per region. Links are first tied to the polygon with the same origin, and the rest are handed to
 * a likely region. The links then vote, and each id settled by assign() is withdrawn from every
 * other region. Regions still without an id choose by cycle origins, then by stored ids, and
 * finally take leftovers. The phases must run in this order, since each works on what the previous
 * one left in the candidate, cycle and vote sets.
 */
#include "document/regions/imagemapmatch.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace zt {

namespace imagemapmatch {

// The working record of one region during a run.
struct RegionMatch {
    // Starts as the region's own ids; the cycle origins join only after the links are handed out,
    // so receiverOf() does not see them.
    QSet<int> candidateIds;
    QSet<int> cycleIds;
    // One entry per cycle with the links that point exactly at its origin, then
    // one entry per (id, part) of the links handed to the region.
    QList<QList<ImageMapLink>> cycleLinks;
    QList<ImageMapLink> pendingLinks;
    int assignedId = -1;
    // For each linked id, how many links would keep their polygon index here. An entry of 0 still
    // matters: it keeps the id in the voting.
    std::map<int, int> votes;

    // Looks at cycleLinks only. Links still pending do not count, so handing out one page's links
    // does not change the answer for the next page.
    bool hasLinkTo(int id) const
    {
        for (const QList<ImageMapLink> &entry : cycleLinks)
            for (const ImageMapLink &link : entry)
                if (link.imageMapId == id)
                    return true;
        return false;
    }
    bool hasLinkTo(int id, int pageId) const
    {
        for (const QList<ImageMapLink> &entry : cycleLinks)
            for (const ImageMapLink &link : entry)
                if (link.imageMapId == id && link.pageId == pageId)
                    return true;
        return false;
    }
    // Pending links count here, so ids handed out earlier influence where later ones go. A region
    // without links gives true.
    bool onlyLinksTo(int id) const
    {
        for (const QList<ImageMapLink> &entry : cycleLinks)
            for (const ImageMapLink &link : entry)
                if (link.imageMapId != id)
                    return false;
        for (const ImageMapLink &link : pendingLinks)
            if (link.imageMapId != id)
                return false;
        return true;
    }
    void groupPendingLinks()
    {
        std::map<std::pair<int, int>, QList<ImageMapLink>> groups;
        for (const ImageMapLink &link : pendingLinks)
            groups[{link.imageMapId, link.part}] << link;
        // Appending leaves the polygon entries in front, so their position in cycleLinks still
        // equals the polygon index that the votes and relinks compare with.
        for (const auto &group : groups)
            cycleLinks << group.second;
        pendingLinks.clear();
    }
    int totalVotes() const
    {
        int total = 0;
        for (const auto &vote : votes)
            total += vote.second;
        return total;
    }
};

// How well one region fits one stored id.
struct MatchScore {
    int votes = 0;
    int maxOtherVotes = 0;
    int sumOtherVotes = 0;
    int otherIds = 0;
    int cycleIdCount = 0;
    int candidateCount = 0;

    MatchScore(const RegionMatch &region, int id)
        : cycleIdCount(region.cycleIds.size()), candidateCount(region.candidateIds.size())
    {
        for (const auto &vote : region.votes) {
            if (vote.first == id) {
                votes = vote.second;
                continue;
            }
            maxOtherVotes = qMax(maxOtherVotes, vote.second);
            sumOtherVotes += vote.second;
            ++otherIds;
        }
    }
    // Criteria apply strictly in turn: a later one matters only when all earlier ones tie. With 3
    // votes each, a region whose strongest rival id has 1 vote beats one whose rival has 2,
    // whatever their candidate counts. A full tie gives false, so the earlier choice stands.
    bool isBetterThan(const MatchScore &other) const
    {
        if (votes != other.votes)
            return votes > other.votes;
        if (maxOtherVotes != other.maxOtherVotes)
            return maxOtherVotes < other.maxOtherVotes;
        if (sumOtherVotes != other.sumOtherVotes)
            return sumOtherVotes < other.sumOtherVotes;
        if (otherIds != other.otherIds)
            return otherIds < other.otherIds;
        if (cycleIdCount != other.cycleIdCount)
            return cycleIdCount < other.cycleIdCount;
        return candidateCount < other.candidateCount;
    }
};

// The ids of a set in ascending order.
std::vector<int> sortedIds(const QSet<int> &set)
{
    std::vector<int> ids(set.begin(), set.end());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Of the regions given, the one that already has the id among its candidates with
// the fewest candidates (the first on a tie); else the first.
int receiverOf(const QList<RegionMatch> &matches, const QList<int> &among, int id)
{
    // The list must not be empty, because the fallback takes its first element.
    int best = -1;
    for (int r : among) {
        const RegionMatch &m = matches.at(r);
        if (!m.candidateIds.contains(id))
            continue;
        if (best < 0 || m.candidateIds.size() < matches.at(best).candidateIds.size())
            best = r;
    }
    return best >= 0 ? best : among.first();
}

QList<int> onlyLinkingOr(const QList<RegionMatch> &matches, const QList<int> &among, int id)
{
    // Prefers regions that no other id has links into, so that ids compete less for one region;
    // without such a region the choice stays as it was.
    QList<int> only;
    for (int r : among)
        if (matches.at(r).onlyLinksTo(id))
            only << r;
    return only.isEmpty() ? among : only;
}

// Removing the id everywhere keeps it from being given out twice and makes the calling loops end.
// The chosen region drops its votes, so it cannot win a second id, but keeps its other candidates:
// those are collected later as leftovers.
void assign(QList<RegionMatch> &matches, int region, int id)
{
    RegionMatch &chosen = matches[region];
    chosen.assignedId = id;
    chosen.votes.clear();
    chosen.cycleIds.clear();
    for (RegionMatch &m : matches) {
        m.candidateIds.remove(id);
        m.cycleIds.remove(id);
        m.votes.erase(id);
    }
}

// One pass of the voting: the id and region chosen, false when none.
bool votingPass(const QList<RegionMatch> &matches, const std::vector<int> &examined, bool strict, int &chosenId,
                int &chosenRegion)
{
    bool found = false;
    for (int id : examined) {
        QList<int> participants;
        bool ruledOut = false;
        for (int r = 0; r < matches.size() && !ruledOut; ++r) {
            const RegionMatch &m = matches.at(r);
            const auto vote = m.votes.find(id);
            if (vote == m.votes.end())
                continue;
            if (!strict) {
                participants << r;
                continue;
            }
            // In the strict pass an id is skipped as soon as one region has votes for it and also
            // for another id. With votes {5: 2, 9: 1} the total is 3, so neither 5 nor 9 can be
            // settled yet. A region with 0 votes for the id but some for others merely does not
            // take part.
            const int total = m.totalVotes();
            if (vote->second > 0 && total != vote->second)
                ruledOut = true;
            else if (total == vote->second)
                participants << r;
        }
        if (ruledOut || participants.isEmpty())
            continue;
        int best = participants.first();
        for (int r : participants)
            if (MatchScore(matches.at(r), id).isBetterThan(MatchScore(matches.at(best), id)))
                best = r;
        // Only a strictly better score replaces the choice, so on a tie the id examined first
        // wins.
        if (!found || MatchScore(matches.at(best), id).isBetterThan(MatchScore(matches.at(chosenRegion), chosenId))) {
            found = true;
            chosenId = id;
            chosenRegion = best;
        }
    }
    return found;
}

} // namespace imagemapmatch

QList<int> matchImageMapRows(const QList<Region> &regions, const QList<ImageMapLink> &links,
                             QList<int> &freeIds, QList<ItemRelink> &relinks)
{
    using namespace imagemapmatch;
    freeIds.clear();
    relinks.clear();
    if (regions.isEmpty())
        return {};
    for (const Region &region : regions)
        for (int id : region.ids)
            if (id < 1)
                return {};
    // Ids below 1 are refused up front because -1 serves as "no id" throughout the run.
    for (const ImageMapLink &link : links)
        if (link.imageMapId < 1)
            return {};

    // Links that point exactly at a cycle's origin stay with that cycle.
    QList<RegionMatch> matches;
    std::vector<bool> matched(size_t(links.size()), false);
    for (const Region &region : regions) {
        RegionMatch m;
        m.candidateIds = region.ids;
        for (const Cycle &cycle : region.cycles) {
            QList<ImageMapLink> entry;
            if (cycle.id > 0) {
                m.cycleIds.insert(cycle.id);
                // The search does not stop at a hit and ignores earlier matches, so a link is
                // entered for every cycle that shares its origin, as when a polygon occurs twice.
                for (int l = links.size() - 1; l >= 0; --l) {
                    const ImageMapLink &link = links.at(l);
                    if (link.imageMapId == cycle.id && link.part == cycle.part) {
                        entry << link;
                        matched[size_t(l)] = true;
                    }
                }
            }
            // Added even when empty, since the position of an entry stands for the polygon index.
            m.cycleLinks << entry;
        }
        matches << m;
    }

    // The other links go, by stored id and page, to the region most likely to
    // hold what they pointed at.
    std::map<int, std::map<int, QList<ImageMapLink>>> unmatched;
    for (int l = 0; l < links.size(); ++l)
        if (!matched[size_t(l)])
            unmatched[links.at(l).imageMapId][links.at(l).pageId] << links.at(l);
    // The maps are ordered, so ids and pages are handled in ascending order. That matters because
    // onlyLinkingOr() takes earlier hand-outs into account.
    for (const auto &group : unmatched) {
        const int k = group.first;
        QList<int> withCycle;
        for (int r = 0; r < matches.size(); ++r)
            if (matches.at(r).cycleIds.contains(k))
                withCycle << r;
        QList<ImageMapLink> whole;
        for (const auto &page : group.second)
            whole << page.second;
        if (!withCycle.isEmpty()) {
            QList<int> linked;
            for (int r : withCycle)
                if (matches.at(r).hasLinkTo(k))
                    linked << r;
            if (!linked.isEmpty()) {
                // Regions already holding exact links to this id are preferred, page by page:
                // links from page 3 go to a region that has other links from page 3, if there is
                // one, and otherwise to any of the linked regions.
                for (const auto &page : group.second) {
                    QList<int> samePage;
                    for (int r : linked)
                        if (matches.at(r).hasLinkTo(k, page.first))
                            samePage << r;
                    const QList<int> among = onlyLinkingOr(matches, samePage.isEmpty() ? linked : samePage, k);
                    matches[receiverOf(matches, among, k)].pendingLinks << page.second;
                }
            } else {
                const QList<int> among = onlyLinkingOr(matches, withCycle, k);
                matches[receiverOf(matches, among, k)].pendingLinks << whole;
            }
            continue;
        }
        QList<int> candidates;
        for (int r = 0; r < matches.size(); ++r)
            if (matches.at(r).candidateIds.contains(k))
                candidates << r;
        // No region descends from this row, so its links get no vote and no relink.
        if (candidates.isEmpty())
            continue;
        const QList<int> among = onlyLinkingOr(matches, candidates, k);
        matches[receiverOf(matches, among, k)].pendingLinks << whole;
    }

    for (RegionMatch &m : matches) {
        m.groupPendingLinks();
        m.assignedId = -1;
        for (int p = 0; p < m.cycleLinks.size(); ++p) {
            for (const ImageMapLink &link : m.cycleLinks.at(p)) {
                // A link votes only when its part equals the polygon's present position. If
                // polygons 7#0 and 7#1 have swapped places, their links give id 7 no vote but
                // still enter it with 0; emplace leaves a count already made untouched.
                if (link.part == p)
                    ++m.votes[link.imageMapId];
                else
                    m.votes.emplace(link.imageMapId, 0);
            }
        }
        m.candidateIds.unite(m.cycleIds);
    }

    // Voting: an id goes to the region in which most links keep their place.
    for (;;) {
        std::vector<int> examined;
        std::set<int> seen;
        for (const RegionMatch &m : matches)
            for (const auto &vote : m.votes)
                if (seen.insert(vote.first).second)
                    examined.push_back(vote.first);
        if (examined.empty())
            break;
        int id = -1;
        int region = -1;
        // The strict pass settles undisputed ids first. When it finds none, the loose pass must
        // find one, because every examined id has an entry in some region, so the region index is
        // valid for assign().
        if (!votingPass(matches, examined, true, id, region))
            votingPass(matches, examined, false, id, region);
        assign(matches, region, id);
    }

    // Then by the origin of the cycles, then by the stored ids, the region with
    // the fewest first.
    for (bool byCycles : {true, false}) {
        // The region with the fewest ids goes first because it has the least choice. With stored
        // ids A {4, 5} and B {4}, B takes 4 and A then takes 5; had A gone first, it would have
        // taken 4 and left B with nothing.
        for (;;) {
            std::vector<int> examined;
            std::set<int> seen;
            for (const RegionMatch &m : matches) {
                if (m.assignedId >= 0)
                    continue;
                for (int id : sortedIds(byCycles ? m.cycleIds : m.candidateIds))
                    if (seen.insert(id).second)
                        examined.push_back(id);
            }
            if (examined.empty())
                break;
            auto smaller = [&](int a, int b) {
                const RegionMatch &x = matches.at(a);
                const RegionMatch &y = matches.at(b);
                if (byCycles && x.cycleIds.size() != y.cycleIds.size())
                    return x.cycleIds.size() < y.cycleIds.size();
                return x.candidateIds.size() < y.candidateIds.size();
            };
            int chosenId = -1;
            int chosenRegion = -1;
            for (int id : examined) {
                int best = -1;
                for (int r = 0; r < matches.size(); ++r) {
                    const RegionMatch &m = matches.at(r);
                    if (m.assignedId >= 0 || !(byCycles ? m.cycleIds : m.candidateIds).contains(id))
                        continue;
                    if (best < 0 || smaller(r, best))
                        best = r;
                }
                // The id came from an unassigned region, so best is never -1 here.
                if (chosenRegion < 0 || smaller(best, chosenRegion)) {
                    chosenId = id;
                    chosenRegion = best;
                }
            }
            assign(matches, chosenRegion, chosenId);
        }
    }

    // By now a region without an id has no candidates left, so these ids come from regions that
    // keep another one. They are reused in ascending order for the regions without an id, and only
    // the surplus is reported as free.
    QSet<int> left;
    for (const RegionMatch &m : matches)
        left.unite(m.candidateIds);
    std::vector<int> free = sortedIds(left);
    size_t next = 0;
    for (RegionMatch &m : matches)
        if (m.assignedId < 0 && next < free.size())
            m.assignedId = free[next++];
    for (; next < free.size(); ++next)
        freeIds << free[next];

    QList<int> assignedIds;
    for (int r = 0; r < matches.size(); ++r) {
        const RegionMatch &m = matches.at(r);
        assignedIds << m.assignedId;
        for (int p = m.cycleLinks.size() - 1; p >= 0; --p)
            for (const ImageMapLink &link : m.cycleLinks.at(p))
                if (link.imageMapId != m.assignedId || link.part != p)
                    relinks << ItemRelink{link.itemId, r, p};
    }
    return assignedIds;
}

} // namespace zt
