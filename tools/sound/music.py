"""The two music tracks: "bgm_title" (calm, 100 bpm) and "bgm_main" (driving, 120 bpm).

Each is 16 bars, written note by note below, rendered into a circular buffer so that the end
runs straight into the beginning.
"""

import numpy as np

import synth as S

CHORDS = {
    "C": ["C4", "E4", "G4"], "G": ["B3", "D4", "G4"], "Am": ["C4", "E4", "A4"], "F": ["C4", "F4", "A4"],
    "Dm": ["D4", "F4", "A4"], "Bb": ["D4", "F4", "Bb4"], "Gm": ["D4", "G4", "Bb4"], "A": ["C#4", "E4", "A4"],
    "Em": ["B3", "E4", "G4"],
}
BASS = {"C": "C2", "G": "G2", "Am": "A2", "F": "F2", "Dm": "D2", "Bb": "Bb1", "Gm": "G2", "A": "A2", "Em": "E2"}

TITLE = {
    "bpm": 100,
    "chords": "C G Am F C G F G Am F C G F G C C".split(),
    "melody": [
        [("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1)], [("D5", 1), ("G5", 1), ("B5", 1.5), ("A5", 0.5)],
        [("C6", 1), ("B5", 0.5), ("A5", 0.5), ("E5", 2)], [("F5", 1), ("A5", 1), ("G5", 1), ("F5", 1)],
        [("E5", 1.5), ("D5", 0.5), ("C5", 1), ("E5", 1)], [("D5", 1), ("B4", 1), ("G4", 2)],
        [("A4", 1), ("C5", 1), ("F5", 1), ("A5", 1)], [("G5", 3), (None, 1)],
        [("A5", 1), ("E5", 1), ("C5", 1), ("E5", 1)], [("F5", 1.5), ("G5", 0.5), ("A5", 2)],
        [("G5", 1), ("E5", 1), ("C5", 1), ("E5", 1)], [("D5", 2), ("G5", 2)],
        [("A5", 1), ("G5", 1), ("F5", 1), ("A5", 1)], [("B5", 1), ("A5", 1), ("G5", 1), ("D6", 1)],
        [("C6", 2), ("G5", 1), ("E5", 1)], [("C5", 3), (None, 1)],
    ],
    "lead": S.TRIANGLE, "lead_gain": 0.34, "arp": False, "hats": 2, "kick": (0, 2), "snare": (1, 3),
    "bass_steps": [(0, 1.5), (1.5, 0.5), (2, 2)],
}

MAIN = {
    "bpm": 120,
    "chords": "Dm Bb F C Dm Bb C C Gm Bb F C Dm Bb A A".split(),
    "melody": [
        [("D5", .5), ("F5", .5), ("A5", 1), ("G5", .5), ("F5", .5), ("E5", 1)],
        [("F5", .5), ("D5", .5), ("Bb4", 1), ("D5", 1), ("F5", 1)],
        [("A5", 1), ("C6", .5), ("A5", .5), ("G5", 1), ("F5", 1)], [("E5", 1), ("G5", 1), ("C5", 2)],
        [("D5", .5), ("F5", .5), ("A5", 1), ("D6", 1), ("C6", .5), ("A5", .5)],
        [("Bb5", 1), ("A5", .5), ("G5", .5), ("F5", 1), ("D5", 1)],
        [("E5", 1), ("G5", 1), ("C6", 1), ("Bb5", 1)], [("A5", 1), ("G5", 1), ("E5", 2)],
        [("G5", .5), ("Bb5", .5), ("D6", 1), ("C6", .5), ("Bb5", .5), ("A5", 1)],
        [("Bb5", 1), ("F5", 1), ("D5", 1), ("F5", 1)], [("A5", 1), ("G5", .5), ("F5", .5), ("C6", 2)],
        [("G5", 1), ("E5", 1), ("C5", 1), ("E5", 1)], [("F5", 1), ("A5", 1), ("D6", 1), ("A5", 1)],
        [("D6", 1), ("C6", 1), ("Bb5", 1), ("F5", 1)], [("E5", 1), ("C#5", 1), ("E5", 1), ("A5", 1)],
        [("G5", 1), ("E5", 1), ("C#5", 1), ("A4", 1)],
    ],
    "lead": S.SQUARE, "lead_gain": 0.2, "arp": True, "hats": 4, "kick": (0, 1.5, 2, 3.5), "snare": (1, 3),
    "bass_steps": [(0, .5), (.5, .5), (1, .5), (1.5, .5), (2, .5), (2.5, .5), (3, .5), (3.5, .5)],
}


def _tone(freq, length, harmonics, env, vibrato=0.0):
    n = S.seconds(length)
    return S.additive(freq, n, harmonics, vibrato) * env(n)


def render(song, seed):
    rng = np.random.default_rng(seed)
    beat = 60.0 / song["bpm"]
    bars = len(song["chords"])
    total = S.seconds(bars * 4 * beat)
    left, right = np.zeros(total), np.zeros(total)

    def at(bar, b):
        return S.seconds((bar * 4 + b) * beat)

    def add(start, sig, pan=0.0):
        S.place(left, start, sig * (1 - pan) * 0.5 * 2 ** 0.5, circular=True)
        S.place(right, start, sig * (1 + pan) * 0.5 * 2 ** 0.5, circular=True)

    for bar, chord in enumerate(song["chords"]):
        # Pad: the chord held over the bar, two slightly detuned voices spread left and right.
        for name in CHORDS[chord]:
            f = S.note_hz(name)
            for detune, pan in ((0.997, -0.6), (1.003, 0.6)):
                sig = _tone(f * detune, 4 * beat + 0.4, S.SAW,
                            lambda n: S.adsr(n, 0.25, 0.5, 0.7, 0.45)) * 0.028
                add(at(bar, 0), sig, pan)
        # Bass.
        root = S.note_hz(BASS[chord])
        for i, (b, length) in enumerate(song["bass_steps"]):
            f = root * (2 if (song["arp"] and i % 4 == 3) else 1)
            sig = _tone(f, length * beat * 0.95, S.TRIANGLE, lambda n: S.adsr(n, 0.005, 0.12, 0.6, 0.04)) * 0.3
            add(at(bar, b), sig)
        # Arpeggio of the chord in sixteenths, on a bell-like tone.
        if song["arp"]:
            tones = [S.note_hz(n) * 2 for n in CHORDS[chord]]
            for s in range(16):
                f = tones[(s * 2 + s // 4) % 3]
                sig = _tone(f, 0.25, {1: 1.0, 2: 0.3, 3: 0.12}, lambda n: S.decay_env(n, 0.07)) * 0.06
                add(at(bar, s * 0.25), sig, 0.5)
        # Drums.
        for b in song["kick"]:
            n = S.seconds(0.3)
            t = S.t_axis(n)
            ph = 2 * np.pi * np.cumsum(45 + 90 * np.exp(-t / 0.04)) / S.RATE
            add(at(bar, b), np.sin(ph) * np.exp(-t / 0.12) * 0.5)
        for b in song["snare"]:
            n = S.seconds(0.2)
            body = S.fft_filter(S.noise(n, rng), low=1200, high=7000) * S.decay_env(n, 0.05)
            tone = np.sin(2 * np.pi * 185 * S.t_axis(n)) * S.decay_env(n, 0.03)
            add(at(bar, b), (body * 0.35 + tone * 0.18) * (0.8 if song["arp"] else 0.55))
        steps = 4 * song["hats"]
        for s in range(steps):
            n = S.seconds(0.05)
            hat = S.fft_filter(S.noise(n, rng), low=7000) * S.decay_env(n, 0.012)
            add(at(bar, s * 4 / steps), hat * (0.16 if s % 2 == 0 else 0.09), 0.3)
        # Melody.
        b = 0.0
        for name, length in song["melody"][bar]:
            if name is not None:
                sig = _tone(S.note_hz(name), length * beat * 0.92 + 0.08, song["lead"],
                            lambda n: S.adsr(n, 0.01, 0.15, 0.65, 0.08), vibrato=0.004)
                add(at(bar, b), sig * song["lead_gain"], -0.25)
            b += length
    left = S.reverb(left, 1.4, 0.22, seed=seed, circular=True)
    right = S.reverb(right, 1.5, 0.22, seed=seed + 1, circular=True)
    peak = max(np.max(np.abs(left)), np.max(np.abs(right)))
    gain = 0.7 / peak
    return left * gain, right * gain


def tracks():
    return {"bgm_title": render(TITLE, 11), "bgm_main": render(MAIN, 23)}
