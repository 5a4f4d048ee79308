"""Renders the music and the effects to WAV, then encodes each to MP3 with lame.

usage: build_sound.py SOUND_DIR WAV_DIR
The WAV files stay in WAV_DIR for the loudness and loop tests; the MP3 files go to SOUND_DIR.
"""

import os
import subprocess
import sys
import zlib
from concurrent.futures import ThreadPoolExecutor

import effects
import music
import synth


def encode(wav, mp3, stereo):
    # Constant bit rate, no tags beyond lame's own header: the same input gives the same bytes.
    mode = ["-m", "j", "-b", "128"] if stereo else ["-m", "m", "-b", "96"]
    tmp = mp3 + ".tmp"
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-q", "2", *mode, wav, tmp], check=True)
    os.replace(tmp, mp3)


def main():
    sound_dir, wav_dir = sys.argv[1:3]
    os.makedirs(sound_dir, exist_ok=True)
    os.makedirs(wav_dir, exist_ok=True)
    jobs = []
    for name, (left, right) in music.tracks().items():
        wav = os.path.join(wav_dir, name + ".wav")
        synth.write_wav(wav, (left, right))
        jobs.append((wav, os.path.join(sound_dir, name + ".mp3"), True))
    for name in sorted(effects.EFFECTS):
        wav = os.path.join(wav_dir, name + ".wav")
        synth.write_wav(wav, effects.render(name, zlib.crc32(name.encode())))
        jobs.append((wav, os.path.join(sound_dir, name + ".mp3"), False))
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for f in [pool.submit(encode, *job) for job in jobs]:
            f.result()


if __name__ == "__main__":
    main()
