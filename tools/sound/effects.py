"""The sound effects, each a short mono clip, all brought to the same loudness."""

import numpy as np

import synth as S

LOUDNESS_DB = -19.0     # gated RMS every effect is brought to (lower only if its peak would clip)


def _bell(freq, length, decay=0.5):
    n = S.seconds(length)
    partials = {1: 1.0, 2.01: 0.45, 3.0: 0.25, 4.2: 0.12, 5.4: 0.06}
    t = S.t_axis(n)
    out = np.zeros(n)
    for k, a in partials.items():
        out += a * np.sin(2 * np.pi * freq * k * t) * np.exp(-t * k ** 0.7 / decay)
    return out * S.adsr(n, 0.003, 0.0, 1.0, 0.05)


def _melody(notes, step, tone, total=None):
    total = total or step * len(notes) + 1.0
    out = np.zeros(S.seconds(total))
    for i, name in enumerate(notes):
        if name:
            S.place(out, S.seconds(i * step), tone(S.note_hz(name)))
    return out


def _clacks(n, rng, times, level=1.0):
    out = np.zeros(n)
    for t0 in times:
        m = S.seconds(0.06)
        click = S.fft_filter(S.noise(m, rng), low=300, high=2500) * S.decay_env(m, 0.012)
        S.place(out, S.seconds(t0), click * level)
    return out


def train_in(rng):
    """A train running in: rumble growing, wheel clacks slowing down."""
    n = S.seconds(2.6)
    t = S.t_axis(n)
    rumble = S.fft_filter(S.noise(n, rng), high=260) * np.minimum(1, t / 1.6) * np.minimum(1, (2.6 - t) / 0.5)
    times, gap, x = [], 0.11, 0.2
    while x < 2.3:
        times += [x, x + gap * 0.6]
        x += gap * 4
        gap *= 1.12
    return rumble * 3.0 + _clacks(n, rng, times, 0.7)


def approach_chime(rng):
    """The platform's chime as a train comes in: four soft bell notes."""
    return _melody(["E5", "C5", "D5", "G4"], 0.32, lambda f: _bell(f, 1.4, 0.45), 2.2)


def brakes(rng):
    """Brakes squealing as the train slows near the stop, and a hiss of air."""
    n = S.seconds(1.8)
    t = S.t_axis(n)
    squeal = np.sin(2 * np.pi * (2300 - 250 * t) * t + 0.8 * np.sin(2 * np.pi * 7 * t))
    squeal *= np.minimum(1, t / 0.2) * np.exp(-np.maximum(0, t - 0.9) / 0.3) * 0.25
    hiss = S.fft_filter(S.noise(n, rng), low=2500, high=9000) * np.exp(-np.maximum(0, t - 1.2) / 0.15)
    hiss *= np.minimum(1, np.maximum(0, t - 1.1) / 0.05)
    return squeal + hiss * 0.5


def doors_open(rng):
    """Doors opening: a puff of air, the leaves sliding, a two-tone chime."""
    n = S.seconds(1.6)
    t = S.t_axis(n)
    puff = S.fft_filter(S.noise(n, rng), low=900, high=6000) * np.exp(-t / 0.12)
    slide = S.fft_filter(S.noise(n, rng), low=150, high=900) * np.clip((t - 0.1) / 0.05, 0, 1) * np.exp(
        -np.maximum(0, t - 0.1) / 0.25)
    thunk = np.sin(2 * np.pi * 90 * t) * np.exp(-np.maximum(0, t - 0.55) / 0.05) * (t > 0.55)
    chime = np.zeros(n)
    S.place(chime, S.seconds(0.7), _bell(S.note_hz("A5"), 0.5, 0.3))
    S.place(chime, S.seconds(0.95), _bell(S.note_hz("F5"), 0.6, 0.3))
    return puff * 0.8 + slide * 0.6 + thunk * 0.4 + chime * 0.5


def departure_bell(rng):
    """The departure melody played on the platform before the doors close."""
    notes = ["C5", "E5", "G5", "E5", "F5", "A5", "C6", None, "B5", "G5", "D5", "G5", "C6"]
    return _melody(notes, 0.16, lambda f: _bell(f, 0.9, 0.35), 3.0)


def train_out(rng):
    """A train pulling out: the motor's rising whine in steps, clacks speeding up."""
    n = S.seconds(3.0)
    t = S.t_axis(n)
    pitch = 220 + 180 * np.floor(t / 0.7) + 160 * (t % 0.7)
    ph = 2 * np.pi * np.cumsum(pitch) / S.RATE
    whine = (np.sin(ph) + 0.35 * np.sin(2 * ph)) * 0.18 * np.minimum(1, t / 0.3) * np.minimum(1, (3 - t) / 0.6)
    rumble = S.fft_filter(S.noise(n, rng), high=240) * 2.5 * np.minimum(1, t / 0.8) * np.minimum(1, (3 - t) / 0.8)
    times, gap, x = [], 0.5, 0.3
    while x < 2.8:
        times += [x, x + gap * 0.25]
        x += gap
        gap *= 0.85
    return whine + rumble + _clacks(n, rng, times, 0.6)


def _voices(rng, length, count, low, high):
    """Many distant voices: noise shaped by drifting vowel resonances."""
    n = S.seconds(length)
    t = S.t_axis(n)
    out = np.zeros(n)
    for i in range(count):
        f1 = rng.uniform(low, high)
        syll = rng.uniform(3.0, 6.0)
        amp = 0.5 + 0.5 * np.sin(2 * np.pi * syll * t + rng.uniform(0, 6.28)) ** 2
        v = S.fft_filter(S.noise(n, rng), peak=(f1, 90, 30.0), low=200, high=2500)
        out += v * amp * rng.uniform(0.5, 1.0)
    return out


def crowd(rng, length=2.0):
    x = _voices(rng, length, 14, 400, 1100)
    t = S.t_axis(len(x))
    return x * np.minimum(1, t / 0.3) * np.minimum(1, (length - t) / 0.5)


def crowd_long(rng):
    return crowd(rng, 3.2)


def fanfare(rng):
    """A short brass fanfare: the rush is on."""
    out = np.zeros(S.seconds(1.6))
    for i, (name, start, length) in enumerate((("C5", 0, .12), ("E5", .12, .12), ("G5", .24, .12),
                                               ("C6", .36, .7))):
        n = S.seconds(length + 0.15)
        sig = S.additive(S.note_hz(name), n, S.SAW, vibrato=0.003 if i == 3 else 0.0)
        sig = S.fft_filter(sig, high=3500) * S.adsr(n, 0.02, 0.1, 0.8, 0.12)
        S.place(out, S.seconds(start), sig)
        S.place(out, S.seconds(start), S.fft_filter(S.additive(S.note_hz(name) / 2, n, S.SAW), high=2000)
                * S.adsr(n, 0.02, 0.1, 0.8, 0.12) * 0.5)
    return S.reverb(out, 0.8, 0.2)


def whistle_rush(rng):
    """A conductor's whistle trill and a drum roll."""
    n = S.seconds(1.5)
    t = S.t_axis(n)
    f = 2600 + 150 * np.sign(np.sin(2 * np.pi * 14 * t))
    whistle = np.sin(2 * np.pi * np.cumsum(f) / S.RATE) * (t < 0.9) * np.minimum(1, t / 0.02)
    whistle += S.fft_filter(S.noise(n, rng), low=2000, high=4000) * 0.3 * (t < 0.9)
    roll = np.zeros(n)
    for k in range(22):
        m = S.seconds(0.08)
        hit = S.fft_filter(S.noise(m, rng), low=800, high=6000) * S.decay_env(m, 0.02)
        S.place(roll, S.seconds(0.5 + k * 0.04), hit * (0.3 + k / 30))
    return whistle * 0.5 + roll


def tick(rng):
    """The slider's trim handle: a short wooden tick."""
    n = S.seconds(0.045)
    t = S.t_axis(n)
    return (np.sin(2 * np.pi * 1900 * t) * 0.7 + S.fft_filter(S.noise(n, rng), low=2000) * 0.3) * np.exp(-t / 0.008)


def game_over(rng):
    """A falling, rueful jingle."""
    return _melody(["G5", "F5", "E5", "D5", "C5", None, "G4"], 0.2,
                   lambda f: S.fft_filter(S.additive(f, S.seconds(0.6), S.TRIANGLE, 0.006), high=4000)
                   * S.adsr(S.seconds(0.6), 0.01, 0.1, 0.6, 0.2), 2.3)


def whistle_stop(rng):
    """A long blow on the whistle: the platform is full."""
    n = S.seconds(1.1)
    t = S.t_axis(n)
    sig = np.sin(2 * np.pi * np.cumsum(2900 + 40 * np.sin(2 * np.pi * 30 * t)) / S.RATE)
    sig += S.fft_filter(S.noise(n, rng), low=2200, high=4200) * 0.4
    return sig * S.adsr(n, 0.02, 0.05, 0.9, 0.15)


def boo(rng):
    """A disappointed crowd: low, falling "ooh"s."""
    n = S.seconds(1.3)
    t = S.t_axis(n)
    out = np.zeros(n)
    for i in range(9):
        f0 = rng.uniform(95, 170)
        ph = 2 * np.pi * np.cumsum(f0 * (1 - 0.18 * t / 1.3)) / S.RATE
        voice = sum(np.sin(k * ph) / k for k in range(1, 9))
        out += S.fft_filter(voice, peak=(350, 80, 6.0), high=900) * rng.uniform(0.6, 1.0)
    return out * S.adsr(n, 0.12, 0.2, 0.85, 0.4)


def dialog_pop(rng):
    """A soft pop as a dialog opens."""
    n = S.seconds(0.16)
    t = S.t_axis(n)
    ph = 2 * np.pi * np.cumsum(500 + 900 * (t / 0.16)) / S.RATE
    return np.sin(ph) * np.exp(-t / 0.05) * np.minimum(1, t / 0.004)


def warning(rng):
    """Two short rising beeps: a platform is filling up."""
    out = np.zeros(S.seconds(0.42))
    for i, freq in enumerate((1175.0, 1568.0)):
        n = S.seconds(0.12)
        t = S.t_axis(n)
        beep = (np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(4 * np.pi * freq * t)) * S.adsr(n, 0.004, 0.03, 0.8, 0.04)
        S.place(out, S.seconds(i * 0.17), beep)
    return out


EFFECTS = {
    "se_trainin": train_in, "se_trainin5": approach_chime, "se_train_movein": brakes,
    "se_trainopen": doors_open, "se_trainbell": departure_bell, "se_trainmoveout": train_out,
    "se_crowd": crowd, "se_crowd_bgm": crowd_long, "se_fever": fanfare, "se_rush": whistle_rush,
    "se_trimm": tick, "se_gameover": game_over, "se_gameover2": whistle_stop, "se_boo": boo,
    "dialog_open": dialog_pop, "se_warning": warning,
}


def render(name, seed):
    rng = np.random.default_rng(seed)
    x = EFFECTS[name](rng)
    return S.fade(S.normalise(x, LOUDNESS_DB), 0.002, 0.01)
