#!/usr/bin/env python3
"""Composes the game's level packs and writes the level data files.

The opening levels and the boards of the demo pop-ups are drawn by hand
below. The other levels are composed from each pack's piece set and terrain
rules and kept only when the solver accepts them: solvable within the
pack's band of shortest-solution lengths, standing still at the start, not
like any level before, and, for a level that brings a new piece, not
solvable without that piece. The solver's shortest solution is stored.

    compose.py <level_solve> <data dir> [seed]      (seed 7 gives the shipped packs)
"""
import json
import multiprocessing
import os
import random
import subprocess
import sys
import tempfile

CODES = {'.': 0, '#': 1, 'o': 2, 'H': 3, 'V': 4, 'B': 7, 'h': 8, 'v': 9, 'C': 10,
         'b': 11, 'g': 12, 'r': 13, 'y': 14, 'p': 15, 'l': 16}
GEMS = 'bgrypl'

# Hand-drawn levels: id -> (rows, teleport)
HAND = {
    '1': ("........\n........\n........\n........\nC......C\n########\n#......#\n#......#\n#......#\n########", None),
    '2': ("........\n........\n........\n........\n........\n........\nC.b..b.C\n########\n#......#\n########", None),
    '3': ("........\n........\n........\n........\n........\nC......C\n#......#\n#.g..g.#\n########\n########", None),
    '10_simple': ("........\n........\n........\n........\n........\n........\nCo.....C\n##.#####\n########\n########", None),
}

# The boards of the demo pop-ups, as (column, row) -> code on 7 x 6.
TUTORIALS = {
    '10_simple': {(0, 2): 10, (4, 5): 10, (1, 2): 2, (0, 3): 1, (1, 3): 1, (1, 5): 1, (3, 5): 1},
    '18': {(0, 2): 10, (6, 2): 10, (1, 3): 3, (0, 3): 1, (6, 3): 1},
    '19': {(3, 4): 10, (6, 5): 10, (4, 5): 4, (3, 5): 1, **{(5, r): 1 for r in range(1, 6)}},
    '28': {(3, 0): 9, **{(3, r): 1 for r in range(1, 6)}, (4, 2): 11, (4, 3): 12, (4, 4): 13, (4, 5): 10},
    '29': {(4, 1): 8, (4, 2): 1, (0, 4): 11, (1, 4): 12, (2, 4): 13, (3, 4): 16, (4, 4): 14, (6, 4): 15,
           **{(c, 5): 1 for c in range(7)}},
    '42': {(1, 2): 7, (1, 3): 1, (3, 4): 14, (4, 4): 16, (2, 5): 13, (3, 5): 15, (4, 5): 10},
    '55': {(0, 1): 10, (4, 5): 10, (2, 1): 1, (0, 2): 1, (1, 2): 1, (2, 2): 1},
}


def level_id(pack, slot):
    if pack == 1 and slot == 11:
        return '10_simple'
    return str((pack - 1) * 10 + slot - (1 if slot > 6 else 0))


# Pieces and bands per pack: (pairs, stones, liftsH, liftsV, bombs, dynH, dynV, teleport, moves lo, hi)
def pack_rules(pack, slot, rng):
    new = None
    r = dict(pairs=(1, 2), stones=(0, 0), lh=(0, 0), lv=(0, 0), bomb=(0, 0), dh=(0, 0), dv=(0, 0), tele=False)
    if pack == 1:
        r.update(pairs=(1, 2))
    elif pack == 2:
        r.update(pairs=(1, 2), stones=(1, 3))
        if slot == 9:
            r.update(lh=(1, 1)); new = 'H'
        elif slot == 10:
            r.update(lv=(1, 1)); new = 'V'
        elif slot == 11:
            r.update(lh=(1, 1), lv=(1, 1))
    elif pack == 3:
        r.update(pairs=(1, 2), stones=(0, 2), lh=(0, 1), lv=(0, 1))
        if slot == 9:
            r.update(dv=(1, 1), lh=(0, 0), lv=(0, 0)); new = 'v'
        elif slot == 10:
            r.update(dh=(1, 1), lh=(0, 0), lv=(0, 0)); new = 'h'
        elif slot == 11:
            r.update(dv=(1, 1), dh=(1, 1))
    elif pack == 4:
        r.update(pairs=(1, 3), stones=(0, 2), lh=(0, 1), lv=(0, 1), dh=(0, 1), dv=(0, 1))
    elif pack == 5:
        r.update(pairs=(1, 3), stones=(0, 2), lh=(0, 1), lv=(0, 1), dh=(0, 1), dv=(0, 1))
        if slot == 1:
            r.update(bomb=(0, 0))
        elif slot == 2:
            r.update(bomb=(1, 1), dh=(0, 0), dv=(0, 0)); new = 'B'
        else:
            r.update(bomb=(1, 1))
    elif pack == 6:
        r.update(pairs=(1, 3), stones=(0, 2), lh=(0, 1), lv=(0, 1), bomb=(0, 1), dh=(0, 1), dv=(0, 1))
        if slot == 5:
            r.update(tele=True, bomb=(0, 0), dh=(0, 0), dv=(0, 0)); new = 'T'
        elif slot > 5:
            r.update(tele=True)
    else:
        r.update(pairs=(2, 3), stones=(0, 3), lh=(0, 1), lv=(0, 1), bomb=(0, 1), dh=(0, 1), dv=(0, 1),
                 tele=rng.random() < 0.5 or (pack == 7 and slot == 4))
    # Bands of shortest solutions rise across packs and within a pack.
    idx = slot - (1 if slot > 6 else 0)  # 1..10
    lo = min(7, int(2 + (pack - 1) * 0.45 + (idx - 1) * 0.25))
    hi = lo + 1
    if new:
        lo, hi = max(2, lo - 1), lo + 1
    return r, new, lo, hi


def supported(g, c, r):
    return r == 9 or g[r + 1][c] != '.'


def compose(rng, rules, teleport_fixed=None):
    g = [['.'] * 8 for _ in range(10)]
    g[9] = ['#'] * 8
    for c in rng.sample(range(8), rng.randint(0, 2)):
        g[9][c] = '.'
    for _ in range(rng.randint(2, 5)):
        row = rng.randint(3, 8)
        c0 = rng.randint(0, 7)
        for c in range(c0, min(8, c0 + rng.randint(1, 4))):
            g[row][c] = '#'
    tele = None
    free = lambda: [(c, r) for r in range(1, 10) for c in range(8) if g[r][c] == '.']

    def spot(need_support=True, avoid=()):
        cells = [(c, r) for (c, r) in free() if (not need_support or supported(g, c, r)) and (c, r) not in avoid]
        return rng.choice(cells) if cells else None

    def n(key):
        lo, hi = rules[key]
        return rng.randint(lo, hi)

    for _ in range(n('lh')):
        s = spot(False)
        if s: g[s[1]][s[0]] = 'H'
    for _ in range(n('lv')):
        s = spot(False)
        if s: g[s[1]][s[0]] = 'V'
    if rules['tele']:
        if teleport_fixed:
            tele = teleport_fixed
        else:
            a = spot(); b = spot(avoid=[a] if a else [])
            if a and b and a != b:
                tele = (a[0] + 1, a[1] + 1, b[0] + 1, b[1] + 1)
        if tele:
            # the cells of the pair stay empty and stand on something
            for (c, r) in ((tele[0] - 1, tele[1] - 1), (tele[2] - 1, tele[3] - 1)):
                g[r][c] = '.'
                if r < 9 and g[r + 1][c] == '.':
                    g[r + 1][c] = '#'
    keep = set()
    if tele:
        keep = {(tele[0] - 1, tele[1] - 1), (tele[2] - 1, tele[3] - 1)}
    pieces = ['C', 'C']
    colours = rng.sample(GEMS, 3)
    for i in range(n('pairs')):
        pieces += [colours[i], colours[i]]
    pieces += ['o'] * n('stones') + ['B'] * n('bomb') + ['h'] * n('dh') + ['v'] * n('dv')
    rng.shuffle(pieces)
    for p in pieces:
        s = spot(True, keep)
        if not s:
            return None
        g[s[1]][s[0]] = p
    text = '\n'.join(''.join(row) for row in g)
    # no pair touching at the start
    for r in range(10):
        for c in range(8):
            ch = g[r][c]
            if ch == 'C' or ch in GEMS:
                if (c + 1 < 8 and g[r][c + 1] == ch) or (r + 1 < 10 and g[r + 1][c] == ch):
                    return None
    return text, tele


def solve(tool, text, tele, max_states=60000):
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
        f.write(text + '\n')
        path = f.name
    args = [tool, '--layout', path, '--max-states', str(max_states)]
    if tele:
        args += ['--teleport', ','.join(map(str, tele))]
    try:
        out = subprocess.run(args, capture_output=True, text=True, timeout=60).stdout
    except subprocess.TimeoutExpired:
        return None
    finally:
        os.unlink(path)
    try:
        return json.loads(out)
    except ValueError:
        return None


def mirror(text):
    return '\n'.join(line[::-1] for line in text.split('\n'))


def without(text, piece):
    return text.replace(piece, '#')


def attempt(job):
    """One candidate of a level; the candidate and its solution, or None."""
    tool, seed, pack, slot, lid, n = job
    rng = random.Random('%d/%s/%d' % (seed, lid, n))
    rules, new, lo, hi = pack_rules(pack, slot, rng)
    made = compose(rng, rules, (4, 6, 6, 6) if lid == '64' else None)
    if not made:
        return None
    text, tele = made
    res = solve(tool, text, tele)
    if not res or not res['solved'] or not res['stable'] or res['exhausted']:
        return None
    if not (lo <= res['moves'] <= hi):
        return None
    if new:
        alt = solve(tool, text, None) if new == 'T' else solve(tool, without(text, new), tele)
        if alt and alt['solved'] and alt['moves'] <= res['moves']:
            return None
    return text, tele, res


def compose_in_turn(tool, seed):
    """One candidate after the other from one seeded source: the shipped packs."""
    rng = random.Random(seed)
    seen = set()
    levels = {}
    for pack in range(1, 11):
        for slot in [s for s in range(1, 12) if s != 6]:
            lid = level_id(pack, slot)
            if lid in HAND:
                text, tele = HAND[lid]
                res = solve(tool, text, tele)
                assert res and res['solved'] and res['stable'], (lid, res)
            else:
                rules, new, lo, hi = pack_rules(pack, slot, rng)
                fixed = (4, 6, 6, 6) if lid == '64' else None
                for _ in range(20000):
                    made = compose(rng, rules, fixed)
                    if not made:
                        continue
                    text, tele = made
                    if text in seen or mirror(text) in seen:
                        continue
                    res = solve(tool, text, tele)
                    if not res or not res['solved'] or not res['stable'] or res['exhausted']:
                        continue
                    if not (lo <= res['moves'] <= hi):
                        continue
                    if new:
                        if new == 'T':
                            alt = solve(tool, text, None)
                        else:
                            alt = solve(tool, without(text, new), tele)
                        if alt and alt['solved'] and alt['moves'] <= res['moves']:
                            continue
                    break
                else:
                    raise SystemExit('no level for ' + lid)
            seen.add(text)
            levels[lid] = (pack, slot, text, tele, res)
            print('%-10s pack %2d slot %2d  moves %d  states %d' % (lid, pack, slot, res['moves'], res['states']),
                  flush=True)
    return levels


def main():
    tool, out_dir = sys.argv[1], sys.argv[2]
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    # The shipped packs come from the one-at-a-time run (seed 7); workers
    # explore faster but pick other levels.
    workers = int(os.environ.get('COMPOSE_WORKERS', '1'))
    if workers <= 1:
        write(out_dir, compose_in_turn(tool, seed))
        return
    seen = set()
    levels = {}
    with multiprocessing.Pool(workers) as pool:
        for pack in range(1, 11):
            for slot in [s for s in range(1, 12) if s != 6]:
                lid = level_id(pack, slot)
                found = None
                if lid in HAND:
                    text, tele = HAND[lid]
                    res = solve(tool, text, tele)
                    assert res and res['solved'] and res['stable'], (lid, res)
                    found = (text, tele, res)
                batch = workers * 8
                n = 0
                while found is None:
                    jobs = [(tool, seed, pack, slot, lid, n + i) for i in range(batch)]
                    n += batch
                    for made in pool.map(attempt, jobs):
                        if made and made[0] not in seen and mirror(made[0]) not in seen:
                            found = made
                            break
                    if n > 200000:
                        raise SystemExit('no level for ' + lid)
                text, tele, res = found
                seen.add(text)
                levels[lid] = (pack, slot, text, tele, res)
                print('%-10s pack %2d slot %2d  moves %d  states %d' % (lid, pack, slot, res['moves'], res['states']),
                      flush=True)
    write(out_dir, levels)


def layout_json(text):
    rows = text.split('\n')
    return {'col_%d' % r: {'row_%d' % c: CODES[rows[r][c]] for c in range(8)} for r in range(10)}


def write(out_dir, levels):
    data, skips, teleports, times = {}, {}, {}, {}
    for lid, (pack, slot, text, tele, res) in levels.items():
        data['level_' + lid] = layout_json(text)
        skips['level_' + lid] = res['solution']
        times['level_' + lid] = 80 if pack <= 2 else 100
        if tele:
            teleports['teleport_level_' + lid] = {'xPosI': tele[0], 'yPosI': tele[1], 'xPosO': tele[2], 'yPosO': tele[3]}
    packs = {}
    for pack in range(1, 13):
        entry = {}
        for slot in range(1, 12):
            if slot == 6:
                entry['lvl_6'] = 'bonus'
            elif pack <= 10:
                entry['lvl_%d' % slot] = level_id(pack, slot)
            else:
                entry['lvl_%d' % slot] = str((pack - 1) * 10 + slot - (1 if slot > 6 else 0))
        packs['pack_%d' % pack] = entry
    tutorials = {}
    for lid, cells in TUTORIALS.items():
        tutorials['tutorial_' + lid] = {'col_%d' % c: {'row_%d' % r: cells.get((c, r), 0) for r in range(6)}
                                        for c in range(7)}
    files = {'levelData.json': data, 'levelSkip.json': skips, 'levelTeleports.json': teleports,
             'levelTime.json': times, 'packsData.json': packs, 'tutorialData.json': tutorials}
    os.makedirs(out_dir, exist_ok=True)
    for name, value in files.items():
        with open(os.path.join(out_dir, name), 'w') as f:
            json.dump(value, f, indent=1, sort_keys=False)
            f.write('\n')


if __name__ == '__main__':
    main()
