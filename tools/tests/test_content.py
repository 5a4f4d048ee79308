"""Checks of the generated content that need its pixels and samples: nine-slice stretching,
loudness and loops, colour-vision distances, font coverage and byte-for-byte reproducibility.

Run by ctest with EKIMAE_ASSET_DIR, EKIMAE_CONTENT_WORK and EKIMAE_SOURCE_DIR set.
"""

import hashlib
import os
import re
import subprocess
import sys
import tempfile
import unittest

import cairo
import numpy as np

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOOLS, "art"))
sys.path.insert(0, os.path.join(TOOLS, "sound"))

import palette  # noqa: E402
import synth  # noqa: E402
from effects import LOUDNESS_DB  # noqa: E402

ASSETS = os.environ.get("EKIMAE_ASSET_DIR", "")
WORK = os.environ.get("EKIMAE_CONTENT_WORK", "")
SOURCE = os.environ.get("EKIMAE_SOURCE_DIR", os.path.dirname(TOOLS))
ICONS = os.environ.get("EKIMAE_ICON_DIR", "")
MUSIC = ("bgm_title", "bgm_main")


def pixels(path):
    """RGBA array (height x width x 4) of a PNG, premultiplied as cairo keeps it."""
    surf = cairo.ImageSurface.create_from_png(path)
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    data = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4]
    return data.reshape(h, w, 4).astype(np.int16)


def nine_slice(src, insets, width, height):
    """Stretches a picture the way a nine-slice sprite does: corners copied, edges stretched
    along one axis, the middle along both (nearest sampling, so any unevenness shows)."""
    x, y, w, h = insets
    sh, sw = src.shape[:2]
    cols = [np.arange(x), x + (np.arange(width - (sw - w)) * w // max(1, width - (sw - w))),
            np.arange(x + w, sw)]
    rows = [np.arange(y), y + (np.arange(height - (sh - h)) * h // max(1, height - (sh - h))),
            np.arange(y + h, sh)]
    return src[np.concatenate(rows)][:, np.concatenate(cols)]


@unittest.skipUnless(ASSETS, "EKIMAE_ASSET_DIR is not set")
class NineSlicePictures(unittest.TestCase):
    INSETS = (10, 10, 44, 44)
    SIZES = ((120, 70), (450, 225), (590, 310))

    def test_corners_are_unchanged_and_stretched_parts_stay_even(self):
        for name in ("ui/dialog.png", "MenuButton/button_green.png"):
            src = pixels(os.path.join(ASSETS, name))
            sh, sw = src.shape[:2]
            x, y, w, h = self.INSETS
            right, bottom = sw - x - w, sh - y - h
            for width, height in self.SIZES:
                with self.subTest(picture=name, size=(width, height)):
                    out = nine_slice(src, self.INSETS, width, height)
                    self.assertEqual(out.shape[:2], (height, width))
                    for (sy, sx), (oy, ox) in (((0, 0), (0, 0)), ((0, sw - right), (0, width - right)),
                                               ((sh - bottom, 0), (height - bottom, 0)),
                                               ((sh - bottom, sw - right), (height - bottom, width - right))):
                        np.testing.assert_array_equal(out[oy:oy + y, ox:ox + x], src[sy:sy + y, sx:sx + x])
                    # Edges and middle must not change along the stretched direction, or the
                    # stretch would smear them: compare each stretched line with its first pixel.
                    top = out[:y, x:width - right]
                    side = out[y:height - bottom, :x]
                    middle = out[y:height - bottom, x:width - right]
                    self.assertLessEqual(np.abs(top - top[:, :1]).max(), 2)
                    self.assertLessEqual(np.abs(side - side[:1, :]).max(), 2)
                    self.assertLessEqual(np.abs(middle - middle[:1, :1]).max(), 2)


@unittest.skipUnless(WORK, "EKIMAE_CONTENT_WORK is not set")
class Sounds(unittest.TestCase):
    def wavs(self):
        folder = os.path.join(WORK, "wav")
        return sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".wav"))

    def test_effects_do_not_clip_and_are_equally_loud(self):
        effects = [n for n in self.wavs() if n not in MUSIC]
        self.assertGreaterEqual(len(effects), 15)
        for name in effects:
            with self.subTest(effect=name):
                x, rate = synth.read_wav(os.path.join(WORK, "wav", name + ".wav"))
                self.assertEqual(rate, synth.RATE)
                self.assertLess(np.abs(x).max(), 0.95, "peak too close to full scale")
                self.assertLess(x.shape[1] / rate, 4.0, "an effect should be short")
                self.assertLess(abs(synth.gated_rms_db(x[0]) - LOUDNESS_DB), 2.5)

    def test_music_loops_join_without_a_jump(self):
        for name in MUSIC:
            with self.subTest(track=name):
                x, rate = synth.read_wav(os.path.join(WORK, "wav", name + ".wav"))
                self.assertTrue(30.0 <= x.shape[1] / rate <= 90.0)
                steps = np.abs(np.diff(x, axis=1))
                seam = np.abs(x[:, 0] - x[:, -1])
                # The step from the last sample back to the first is an ordinary step.
                self.assertLessEqual(seam.max(), np.percentile(steps, 99.5))
                # And the track does not start or end in silence or a fade.
                edge = synth.seconds(0.25)
                self.assertGreater(np.abs(x[:, :edge]).max(), 0.05)
                self.assertGreater(np.abs(x[:, -edge:]).max(), 0.05)
                self.assertLess(np.abs(x).max(), 0.95)

    def test_every_wav_was_encoded_to_an_mp3_of_the_same_length(self):
        for name in self.wavs():
            with self.subTest(sound=name):
                mp3 = os.path.join(ASSETS, "sounds", name + ".mp3")
                self.assertTrue(os.path.getsize(mp3) > 0)
                wav_len = synth.read_wav(os.path.join(WORK, "wav", name + ".wav"))[0].shape[1] / synth.RATE
                decoded = float(subprocess.run(["soxi", "-D", mp3], capture_output=True, text=True,
                                               check=True).stdout)
                self.assertLess(abs(decoded - wav_len), 0.08)


class Colours(unittest.TestCase):
    def test_train_types_stay_apart_for_every_kind_of_colour_vision(self):
        for vision, distance in palette.type_distances().items():
            with self.subTest(vision=vision):
                self.assertGreater(distance, 40.0)

    def test_each_type_has_its_own_mark(self):
        marks = palette.TYPE_MARKS[:3]
        self.assertEqual(len(set(marks)), 3)
        self.assertNotIn(None, marks)


@unittest.skipUnless(ASSETS, "EKIMAE_ASSET_DIR is not set")
class QuitButton(unittest.TestCase):
    def test_shows_leaving_not_the_pause_sign(self):
        # The pause button right under it shows "II"; the quit button's arrow points out of a door.
        safety = np.round(np.array(palette.SAFETY) * 255).astype(np.int16)
        for name in ("btn_setting.png", "btn_setting_select.png"):
            with self.subTest(picture=name):
                src = pixels(os.path.join(ASSETS, "MenuButton", name))
                h, w = src.shape[:2]
                bgr = src[:, :, 2::-1]
                near = (np.abs(bgr - safety).max(axis=2) < 24) & (src[:, :, 3] > 200)
                self.assertGreater(near[:, w // 2:].sum(), 60, "no arrow of leaving on the right")
                self.assertEqual(near[:, :w // 3].sum(), 0, "the arrow should point away from the door")


@unittest.skipUnless(ASSETS, "EKIMAE_ASSET_DIR is not set")
class Font(unittest.TestCase):
    def font_characters(self):
        font = os.path.join(ASSETS, "ui", "rounded-mplus-1c-black-train.ttf")
        out = subprocess.run(["fc-query", "--format=%{charset}", font], capture_output=True, text=True,
                             check=True).stdout
        ranges = []
        for item in out.split():
            lo, _, hi = item.partition("-")
            ranges.append((int(lo, 16), int(hi or lo, 16)))
        return ranges

    def test_covers_every_character_the_game_and_its_pictures_show(self):
        ranges = self.font_characters()
        texts = []
        literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
        for folder, suffixes in ((os.path.join(SOURCE, "src"), (".cpp", ".h")),
                                 (os.path.join(TOOLS, "art"), (".py",)), (os.path.join(TOOLS, "data"), (".json",))):
            for root, _, files in os.walk(folder):
                for f in files:
                    if f.endswith(suffixes):
                        with open(os.path.join(root, f), encoding="utf-8") as fh:
                            texts += literal.findall(fh.read())
        wanted = {c for t in texts for c in t if ord(c) > 127}
        self.assertTrue(wanted, "expected some Japanese text")
        missing = sorted(c for c in wanted if not any(lo <= ord(c) <= hi for lo, hi in ranges))
        self.assertEqual(missing, [], f"characters the font lacks: {''.join(missing)}")


@unittest.skipUnless(ASSETS, "EKIMAE_ASSET_DIR is not set")
class Reproducible(unittest.TestCase):
    @staticmethod
    def digest(folder):
        """sha256 of every generated file (the font and the legend files are copies)."""
        out = {}
        for root, _, files in os.walk(folder):
            for f in files:
                if not f.endswith((".json", ".ttf")):
                    with open(os.path.join(root, f), "rb") as fh:
                        out[os.path.relpath(os.path.join(root, f), folder)] = hashlib.sha256(fh.read()).hexdigest()
        return out

    def test_generating_again_gives_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as tmp:
            assets, work = os.path.join(tmp, "assets"), os.path.join(tmp, "work")
            font = os.path.join(ASSETS, "ui", "rounded-mplus-1c-black-train.ttf")
            subprocess.run([sys.executable, "-B", os.path.join(TOOLS, "art", "build_art.py"), assets, font, work],
                           check=True)
            subprocess.run([sys.executable, "-B", os.path.join(TOOLS, "sound", "build_sound.py"),
                            os.path.join(assets, "sounds"), os.path.join(work, "wav")], check=True)
            subprocess.run([sys.executable, "-B", os.path.join(TOOLS, "maps", "build_maps.py"), assets, "--preview"],
                           check=True)
            again, built = self.digest(assets), self.digest(ASSETS)
            differing = sorted(n for n in again.keys() | built.keys() if again.get(n) != built.get(n))
            self.assertEqual(differing, [], "files that came out differently")


@unittest.skipUnless(ICONS, "EKIMAE_ICON_DIR is not set")
class ProgramIcon(unittest.TestCase):
    def test_every_size_has_its_size_round_corners_and_comes_out_the_same_again(self):
        import icons
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([sys.executable, "-B", os.path.join(TOOLS, "art", "build_icons.py"), tmp], check=True)
            names = [f"{n}x{n}/apps/ekimae.png" for n in icons.PNG_SIZES] + ["scalable/apps/ekimae.svg"]
            for name in names:
                with open(os.path.join(tmp, name), "rb") as again, open(os.path.join(ICONS, name), "rb") as built:
                    self.assertEqual(again.read(), built.read(), name)
        for size in icons.PNG_SIZES:
            p = pixels(os.path.join(ICONS, f"{size}x{size}/apps/ekimae.png"))
            self.assertEqual(p.shape[:2], (size, size))
            self.assertEqual(p[0, 0, 3], 0, f"{size}: the corner is cut round")
            self.assertEqual(p[size // 2, size // 2, 3], 255, f"{size}: the middle is opaque")


if __name__ == "__main__":
    unittest.main()
