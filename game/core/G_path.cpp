// Path finding on the grid: breadth-first waves over the four-connected
// cells with unit steps, bounded by a number of waves. Both searches keep
// their marks in the cells' `A` field, so they share that scratch state.
// A search marks a cell the first time it looks at it, tagging the mark with
// the search's number: a search of ten waves looks at a few hundred cells,
// and marking all of them first cost more than the search itself.

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/random.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

constexpr int kBlocked = -2;
constexpr int kUnreached = -1;
constexpr int kStart = 0;
constexpr int kChosen = -9;

struct CellIndex {
  int x = 0;
  int z = 0;
};

// The four directions in the order the waves visit them, numbered as the
// backward walk counts them: 0 x + 1, 1 x - 1, 2 z + 1, 3 z - 1.
constexpr std::array<CellIndex, 4> kDirections = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

struct Find {
  CellIndex cell;
  int wave = 0;
};

// The frontiers of the running search. Kept between calls so that a search
// reuses their storage instead of allocating every turn; the searches are
// not re-entrant anyway, since they share the cells' marks.
struct Frontiers {
  std::vector<CellIndex> current;
  std::vector<CellIndex> next;
};

Frontiers& frontiers() {
  static Frontiers f;
  return f;
}

// Whether a live entry of the cell is Oto; pointers are compared before a
// life flag is read.
bool lists(const G::_grid& c, const obj* Oto) {
  return Oto && std::any_of(c.objs.begin(), c.objs.end(),
                            [Oto](const eng::Ref<obj>& r) { return r.raw() == Oto && r.get(); });
}

// What stops a search: one of the cell's live objects for which its rule
// holds. The waves take the rule as a type, so that marking inlines; the game
// keeps the running search's rule as a function for path_mark.
struct PathRule {
  bool operator()(const obj& o) const { return !o.moveable && !o.hide_from_get_obj; }
};
// Fixed objects that block sight block the alarm's search.
struct SightRule {
  bool operator()(const obj& o) const { return o.aim_block && !o.moveable && !o.hide_from_get_obj; }
};
struct SightOrWaterRule {
  bool operator()(const obj& o) const { return SightRule{}(o) || o.name == kind::hole; }
};

using Blocks = bool (*)(const obj&);
template <class Rule>
bool blocks_by(const obj& o) {
  return Rule{}(o);
}

template <class Rule>
bool blocked(const G::_grid& c, Rule blocks) {
  return std::any_of(c.objs.begin(), c.objs.end(), [&](const eng::Ref<obj>& r) {
    const obj* o = r.get();
    return o && blocks(*o);
  });
}

// The cell's mark in the search numbered `search`: -2 when blocked, else -1
// until the search reaches it.
template <class Rule>
int& mark(G::_grid& c, unsigned search, Rule blocks) {
  if (c.marked_in != search) {
    c.marked_in = search;
    c.A = blocked(c, blocks) ? kBlocked : kUnreached;
  }
  return c.A;
}

// Numbers a new search under Rule; when the numbers run out they start
// again, and no cell may then keep a number that would read as current.
template <class Rule>
void start_search(std::vector<std::vector<G::_grid>>& grid, unsigned& search, Blocks& current) {
  if (++search == 0) {
    for (auto& column : grid)
      for (G::_grid& c : column) c.marked_in = 0;
    search = 1;
  }
  current = blocks_by<Rule>;
}

template <class Rule>
class Waves {
 public:
  Waves(G& game, unsigned search)
      : grid_(game.cur_level.grid),
        width_(game.grid_width()),
        depth_(game.grid_depth()),
        search_(search) {}

  bool inside(CellIndex c) const { return c.x >= 0 && c.x < width_ && c.z >= 0 && c.z < depth_; }
  G::_grid& at(CellIndex c) { return grid_[c.x][c.z]; }
  int& mark_at(CellIndex c) { return mark(at(c), search_, Rule{}); }

  // Spreads from `start` one wave at a time and stops at the first cell that
  // lists Oto, blocked or marked already or not. Teleports are followed from
  // the second wave on, so a teleport under the start is not taken.
  std::optional<Find> search(CellIndex start, const obj* Oto, int search_depth,
                             bool use_teleports) {
    start_ = start;
    Frontiers& f = frontiers();
    f.current.clear();
    f.current.push_back(start);
    for (int wave = 1; wave <= search_depth; ++wave) {
      f.next.clear();
      for (const CellIndex c : f.current) {
        const G::_grid& from = at(c);
        if (use_teleports && wave >= 2 && from.use_teleport) {
          const CellIndex d{from.teleport.x, from.teleport.y};
          if (inside(d) && reach(d, at(d), wave, Oto, f.next)) return Find{d, wave};
        }
        G::_grid* const column = grid_[c.x].data();  // the steps along z stay in it
        for (const CellIndex step : kDirections) {
          const CellIndex n{c.x + step.x, c.z + step.z};
          if (!beside_inside(n, step)) continue;
          G::_grid& cell = step.x == 0 ? column[n.z] : at(n);
          if (reach(n, cell, wave, Oto, f.next)) return Find{n, wave};
        }
      }
      std::swap(f.current, f.next);
    }
    return std::nullopt;
  }

  // Walks back from the found cell through the marks wave - 1, ..., 1 to the
  // cell next to the start, choosing among equally good predecessors at
  // random: one draw per step, unless the step goes back through a teleport.
  CellIndex walk_back(Find found, bool use_teleports, eng::Random& random) {
    CellIndex s = found.cell;
    for (int n = found.wave; n >= 1; --n) {
      if (use_teleports && at(s).use_teleport) {
        const CellIndex partner{at(s).teleport.x, at(s).teleport.y};
        if (inside(partner) && mark_at(partner) == n) {
          s = partner;
          continue;
        }
      }
      const int r = random.range(0, 4);
      for (int k = 1; k <= 4; ++k) {
        const CellIndex step = kDirections[(r + k) % 4];
        const CellIndex neighbour{s.x + step.x, s.z + step.z};
        if (inside(neighbour) && mark_at(neighbour) == n) {
          s = neighbour;
          break;
        }
      }
    }
    return s;
  }

 private:
  // Whether n, one step from a cell of the grid, is on the grid too: only
  // the side the step goes towards needs a look.
  bool beside_inside(CellIndex n, CellIndex step) const {
    if (step.x != 0) return step.x > 0 ? n.x < width_ : n.x >= 0;
    return step.z > 0 ? n.z < depth_ : n.z >= 0;
  }

  // Gives a free, unreached cell the wave's mark and queues it; true when the
  // cell lists Oto. While the waves spread, a cell is unreached only until
  // the search first looks at it, and nothing moves, so a cell that listed
  // no Oto then lists none later; only the start was marked before anyone
  // looked.
  bool reach(CellIndex c, G::_grid& cell, int wave, const obj* Oto, std::vector<CellIndex>& next) {
    if (cell.marked_in == search_) return c.x == start_.x && c.z == start_.z && lists(cell, Oto);
    cell.marked_in = search_;
    bool blocks = false;
    bool listed = false;
    for (const eng::Ref<obj>& r : cell.objs)
      if (const obj* o = r.get()) {
        blocks = blocks || Rule{}(*o);
        listed = listed || o == Oto;
      }
    if (blocks) {
      cell.A = kBlocked;
    } else {
      cell.A = wave;
      next.push_back(c);
    }
    return listed;
  }

  std::vector<std::vector<G::_grid>>& grid_;
  int width_;
  int depth_;
  unsigned search_;
  CellIndex start_;
};

// The start of a search: its number, and the start cell marked as wave 0.
template <class Rule>
Waves<Rule> start_waves(G& game, G::_grid& start, unsigned& search, Blocks& current) {
  start_search<Rule>(game.cur_level.grid, search, current);
  mark(start, search, Rule{}) = kStart;
  return Waves<Rule>(game, search);
}

template <class Rule>
bool sight_reaches(G& game, G::_grid& start, const obj* Oto, int search_depth, unsigned& search,
                   Blocks& current) {
  Waves<Rule> waves = start_waves<Rule>(game, start, search, current);
  return search_depth >= 1 &&
         waves.search({start.X, start.Z}, Oto, search_depth, false).has_value();
}

}  // namespace

void G::clear_astar() { start_search<PathRule>(cur_level.grid, path_search_, path_blocks_); }

int G::path_mark(eng::Vec3 pos) {
  _grid* c = cell(pos);
  if (!c) return kBlocked;
  return path_blocks_ ? mark(*c, path_search_, path_blocks_) : c->A;
}

eng::Vec3 G::astar(eng::Vec3 Vfrom, obj* Oto, int search_depth, bool ignore_teleport) {
  const eng::Vec3 none{-1, -1, -1};
  _grid* start = cell(Vfrom);
  if (!start) return none;
  Waves<PathRule> waves = start_waves<PathRule>(*this, *start, path_search_, path_blocks_);
  if (search_depth < 1) return none;

  const bool use_teleports = !ignore_teleport;
  const std::optional<Find> found =
      waves.search({start->X, start->Z}, Oto, search_depth, use_teleports);
  if (!found) return none;
  const CellIndex step = waves.walk_back(*found, use_teleports, world().random());
  waves.mark_at(step) = kChosen;
  return {static_cast<float>(step.x), 0, static_cast<float>(step.z)};
}

bool G::astar_alarm(eng::Vec3 Vfrom, obj* Oto, int search_depth, bool ignor_water) {
  _grid* start = cell(Vfrom);
  if (!start) return false;
  return ignor_water ? sight_reaches<SightRule>(*this, *start, Oto, search_depth, path_search_,
                                                path_blocks_)
                     : sight_reaches<SightOrWaterRule>(*this, *start, Oto, search_depth,
                                                       path_search_, path_blocks_);
}

}  // namespace grimstep
