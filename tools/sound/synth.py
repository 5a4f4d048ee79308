"""Small offline synthesiser on numpy: oscillators, envelopes, FFT filters and a reverb.

Music is rendered into a circular buffer (notes that run past the end wrap round to the start,
and filtering and reverb are circular too), so a track loops without a seam by construction.
"""

import wave

import numpy as np

RATE = 44100


def seconds(n):
    return int(round(n * RATE))


def t_axis(n):
    return np.arange(n) / RATE


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def additive(freq, n, harmonics, vibrato=0.0, vib_rate=5.5, phase=0.0):
    """Sum of harmonics {k: amplitude}; harmonics above 18 kHz are left out (no aliasing).
    Repeated notes come from a cache; callers must not change the returned array."""
    key = (round(freq, 6), n, tuple(sorted(harmonics.items())), vibrato, vib_rate, phase)
    cached = _TONES.get(key)
    if cached is None:
        cached = _additive(freq, n, harmonics, vibrato, vib_rate, phase)
        cached.setflags(write=False)
        _TONES[key] = cached
    return cached


_TONES = {}


def _additive(freq, n, harmonics, vibrato, vib_rate, phase):
    t = t_axis(n)
    inst = freq * (1 + vibrato * np.sin(2 * np.pi * vib_rate * t))
    ph = 2 * np.pi * np.cumsum(inst) / RATE + phase
    out = np.zeros(n)
    whole = {int(k): a for k, a in harmonics.items() if float(k).is_integer()}
    if whole:
        # Integer harmonics by repeated complex multiplication: one exp instead of one sin each.
        step = np.exp(1j * ph)
        z = step.copy()
        for k in range(1, max(whole) + 1):
            if k in whole and freq * k < 18000:
                out += whole[k] * z.imag
            z *= step
    for k, a in harmonics.items():
        if not float(k).is_integer() and freq * k < 18000:
            out += a * np.sin(k * ph)
    return out


SINE = {1: 1.0}
SQUARE = {k: 1.0 / k for k in range(1, 16, 2)}
SAW = {k: 1.0 / k for k in range(1, 14)}
TRIANGLE = {k: (1.0 / k ** 2) * (1 if (k // 2) % 2 == 0 else -1) for k in range(1, 12, 2)}
ORGAN = {1: 1.0, 2: 0.5, 3: 0.3, 4: 0.12, 6: 0.06}


def adsr(n, attack, decay, sustain, release):
    """Envelope over n samples; the release takes the last `release` seconds."""
    a, d, r = seconds(attack), seconds(decay), seconds(release)
    env = np.full(n, float(sustain))
    a = min(a, n)
    env[:a] = np.linspace(0, 1, a, endpoint=False)
    d_end = min(n, a + d)
    env[a:d_end] = np.linspace(1, sustain, d_end - a, endpoint=False)
    r = min(r, n)
    if r:
        env[n - r:] *= np.linspace(1, 0, r)
    return env


def decay_env(n, time_constant):
    return np.exp(-t_axis(n) / time_constant)


def noise(n, rng):
    return rng.uniform(-1.0, 1.0, n)


def fft_filter(x, low=None, high=None, peak=None, circular=False):
    """Smooth band filter in the frequency domain: `low` and `high` are the -3 dB points of a
    gentle high-pass and low-pass; `peak` = (freq, width, gain) adds a resonance. Non-circular
    filtering pads the signal so the tail does not wrap."""
    n = len(x)
    pad = 0 if circular else min(n, RATE)
    spectrum = np.fft.rfft(np.concatenate([x, np.zeros(pad)]))
    f = np.fft.rfftfreq(n + pad, 1.0 / RATE)
    resp = np.ones_like(f)
    if high is not None:
        resp *= 1.0 / np.sqrt(1.0 + (f / high) ** 4)
    if low is not None:
        resp *= (f / low) ** 2 / np.sqrt(1.0 + (f / low) ** 4)
    if peak is not None:
        pf, width, gain = peak
        resp *= 1.0 + gain * np.exp(-0.5 * ((f - pf) / width) ** 2)
    y = np.fft.irfft(spectrum * resp, n + pad)
    return y[:n]


def reverb(x, time=1.2, mix=0.25, seed=7, circular=False):
    """Convolution with decaying noise: a soft room."""
    rng = np.random.default_rng(seed)
    m = seconds(time)
    ir = rng.standard_normal(m) * np.exp(-t_axis(m) * 6.9 / time)
    ir = fft_filter(ir, high=5000.0)
    ir /= np.sqrt(np.sum(ir ** 2))
    n = len(x)
    size = n if circular else n + m
    wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:n]
    return x * (1 - mix) + wet * mix


def place(buf, start, sig, circular=False):
    """Adds sig into buf at sample `start`; with circular, the part past the end wraps round."""
    n = len(buf)
    if circular:
        pos = start % n
        while len(sig):
            take = min(len(sig), n - pos)
            buf[pos:pos + take] += sig[:take]
            sig, pos = sig[take:], 0
    else:
        end = min(n, start + len(sig))
        if end > start:
            buf[start:end] += sig[:end - start]


def a_weighted(x):
    """The signal as the ear weighs it (the A-weighting curve), so a squeal and a rumble of the
    same level are not taken as equally loud."""
    n = len(x)
    f = np.fft.rfftfreq(n, 1.0 / RATE)
    f2 = f ** 2
    ra = (12194.0 ** 2 * f2 ** 2) / ((f2 + 20.6 ** 2) * np.sqrt((f2 + 107.7 ** 2) * (f2 + 737.9 ** 2))
                                    * (f2 + 12194.0 ** 2))
    return np.fft.irfft(np.fft.rfft(x) * ra * 10 ** (2.0 / 20), n)


def gated_rms_db(x, gate_db=-45.0, block=0.05):
    """Loudness of the audible part: A-weighted RMS over 50 ms blocks louder than the gate."""
    x = a_weighted(x)
    b = seconds(block)
    blocks = [x[i:i + b] for i in range(0, len(x) - b + 1, b)] or [x]
    levels = np.array([np.sqrt(np.mean(blk ** 2)) for blk in blocks])
    loud = levels[levels > 10 ** (gate_db / 20)]
    if len(loud) == 0:
        return -120.0
    return 20 * np.log10(np.sqrt(np.mean(loud ** 2)))


def normalise(x, target_db, peak_limit=0.89):
    """Brings the gated loudness to the target; peaks that would pass the limit are rounded off
    by a soft saturation, so the result never clips."""
    gain = 10 ** ((target_db - gated_rms_db(x)) / 20)
    y = x * gain
    for _ in range(4):
        y = x * gain
        if np.max(np.abs(y)) > peak_limit * 0.8:
            knee = peak_limit * 0.8
            over = np.abs(y) > knee
            y[over] = np.sign(y[over]) * (knee + (peak_limit - knee) * np.tanh((np.abs(y[over]) - knee)
                                                                               / (peak_limit - knee)))
        gain *= 10 ** ((target_db - gated_rms_db(y)) / 20)
    return y


def fade(x, fade_in=0.005, fade_out=0.02):
    """Short ramps at both ends so an effect starts and stops without a click."""
    y = x.copy()
    a, b = seconds(fade_in), seconds(fade_out)
    if a:
        y[:a] *= np.linspace(0, 1, a)
    if b:
        y[-b:] *= np.linspace(1, 0, b)
    return y


def write_wav(path, channels):
    """channels: one array (mono) or a pair (stereo), floats in -1..1, written as 16-bit PCM."""
    if isinstance(channels, np.ndarray) and channels.ndim == 1:
        data = channels[:, None]
    else:
        data = np.stack(channels, axis=1)
    pcm = np.clip(np.round(data * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(data.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    """(channels x samples float array, rate) of a 16-bit PCM file."""
    with wave.open(path, "rb") as w:
        n, ch, rate = w.getnframes(), w.getnchannels(), w.getframerate()
        pcm = np.frombuffer(w.readframes(n), dtype="<i2").astype(np.float64) / 32768.0
    return pcm.reshape(-1, ch).T, rate
