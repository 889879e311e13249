#!/usr/bin/env python3
"""Expands the level files in assets/levels/ into generated prefabs.

A level file lists pieces laid one after another along a path (see
assets/levels/README.md). This tool walks the path, lays deck boxes, kerbs, rails,
ramps, platforms, hammer gates and trigger volumes, derives the autopilot's waypoints,
and writes each level as assets/prefabs/levels/level_NN.json; the five cars of
assets/levels/cars.json become assets/prefabs/cars/car_N.json, their looks
assets/prefabs/car_look_N.json (shared with the showroom). Every generated file carries a
top-level "generated" mark.

assets/scenes/GameScene.json is hand-written and never written here: it holds one
instance of each generated prefab, and its GameManager lists the cars, the levels and
their skies. The tool checks that it does and names what to mend.

    python3 tools/levelgen/levelgen.py           # rewrite the generated files
    python3 tools/levelgen/levelgen.py --check   # fail when they are out of date
    python3 tools/levelgen/levelgen.py --check --levels DIR --scene FILE   # check other files

Exit status: 0 up to date (or written), 1 out of date or the scene disagrees, 2 a level or
car file is wrong.
"""

import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS_DIR = os.path.join(ROOT, "assets", "levels")
SCENE = os.path.join(ROOT, "assets", "scenes", "GameScene.json")
PREFABS = os.path.join(ROOT, "assets", "prefabs")
SURFACE_PNG = os.path.join(ROOT, "assets", "images", "track_surface.png")
LEVEL_COUNT = 10
DECK_THICKNESS = 1.0
CAR_HEIGHT = 0.75  # the car's origin above the deck top at rest
SURFACE_TILE = 8.0  # metres of deck per repeat of the surface pattern


class LevelError(Exception):
    pass


def r3(v):
    return [round(float(x), 3) for x in v]


def rot(x, y, z):
    return r3([x, y, z])


def box(name, pos, size, color, rotation=None, collider=True, emissive=None, friction=0.9,
        texture=None, tiling=None, children=None, tag=None):
    mat = {"color": color}
    if emissive:
        mat["emissive"] = emissive
    if texture:
        mat["texture"] = texture
        mat["tiling"] = r3(tiling)
    o = {"name": name, "position": r3(pos)}
    if tag:
        o["tag"] = tag
    if rotation is not None:
        o["rotation"] = r3(rotation)
    comps = [{"type": "MeshRenderer", "mesh": "box", "size": r3(size), "material": mat}]
    if collider:
        comps.append({"type": "BoxCollider", "size": r3(size), "friction": friction})
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def visual(name, pos, size, color, mesh="box", rotation=None, emissive=None, unlit=False):
    mat = {"color": color}
    if emissive:
        mat["emissive"] = emissive
    if unlit:
        mat["unlit"] = True
    o = {"name": name, "position": r3(pos)}
    if rotation is not None:
        o["rotation"] = r3(rotation)
    o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "size": r3(size), "material": mat}]
    return o


def trigger(name, pos, size, heading, tag=None, extra=None, children=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o["position"] = r3(pos)
    o["rotation"] = rot(0, heading, 0)
    comps = [{"type": "BoxCollider", "isTrigger": True, "size": r3(size)}]
    if extra:
        comps.extend(extra)
    o["components"] = comps
    if children:
        o["children"] = children
    return o


class Cursor:
    """Where the next piece starts: a point on the deck's top centre and a heading."""

    def __init__(self, pos, heading):
        self.x, self.y, self.z = pos
        self.h = heading

    def fwd(self, h=None):
        a = math.radians(self.h if h is None else h)
        return (math.sin(a), 0.0, math.cos(a))

    def right(self, h=None):
        a = math.radians(self.h if h is None else h)
        return (math.cos(a), 0.0, -math.sin(a))

    def at(self, along=0.0, side=0.0, up=0.0, h=None):
        f, r = self.fwd(h), self.right(h)
        return (self.x + f[0] * along + r[0] * side, self.y + up, self.z + f[2] * along + r[2] * side)

    def advance(self, d):
        self.x, _, self.z = self.at(d)

    def pos(self):
        return (self.x, self.y, self.z)


class LevelBuilder:
    def __init__(self, number, spec):
        self.n = number
        self.spec = spec
        self.theme = spec["theme"]
        self.width = float(spec.get("width", 8.0))
        start = spec.get("start", [0, 10, 0])
        self.c = Cursor(start, float(spec.get("heading", 0)))
        self.objects = []
        self.waypoints = []
        self.counts = {}
        self.hazards = set()
        self.save_points = []
        self.minmax = [[1e9, 1e9, 1e9], [-1e9, -1e9, -1e9]]
        self.finished = False
        self.distance = 0.0
        self.deck_index = 0

    # -- bookkeeping -------------------------------------------------------------------

    def name(self, base):
        i = self.counts.get(base, 0) + 1
        self.counts[base] = i
        return f"{base}{i}"

    def grow(self, p, margin=0.0):
        for k in range(3):
            self.minmax[0][k] = min(self.minmax[0][k], p[k] - margin)
            self.minmax[1][k] = max(self.minmax[1][k], p[k] + margin)

    def waypoint(self, pos, speed=0, ride=False, radius=0, name=None):
        wp = {"name": name or f"P{len(self.waypoints)}", "position": r3(pos)}
        comp = {}
        if speed:
            comp["speed"] = speed
        if ride:
            comp["waitForRide"] = True
        if radius:
            comp["radius"] = radius
        if comp:
            wp["components"] = [dict({"type": "Waypoint"}, **comp)]
        self.waypoints.append(wp)

    def car_point(self, along=0.0, side=0.0):
        return self.c.at(along, side, CAR_HEIGHT)

    # -- deck pieces -------------------------------------------------------------------

    def deck(self, length, width=None, heading=None, roll=0.0, pitch=0.0, centre=None,
             kerbs=True, color=None, name="Deck", kerb_sides=None):
        """A deck slab whose top centre line runs `length` metres from the cursor."""
        width = width or self.width
        h = self.c.h if heading is None else heading
        if centre is None:
            centre = self.c.at(length / 2.0, 0, -DECK_THICKNESS / 2.0, h)
        self.deck_index += 1
        color = color or (self.theme["deck"] if self.deck_index % 2 else self.theme.get("deckAlt", self.theme["deck"]))
        children = []
        if kerbs:
            children.extend(self.kerbs(length, width, kerb_sides))
        o = box(self.name(name), centre, [width, DECK_THICKNESS, length], color,
                rotation=[pitch, h, roll], texture="images/track_surface.png",
                tiling=[max(1.0, round(length / SURFACE_TILE)), 1], children=children or None)
        self.objects.append(o)
        for s in (-1, 1):
            self.grow(self.c.at(0, s * width / 2, 0, h), 2)
            self.grow(self.c.at(length, s * width / 2, 0, h), 2)
        return o

    def kerbs(self, length, width, sides=None):
        """Kerb rails on both edges with blocks of the accent colour along them.

        A kerb stands higher than any car's suspension mounts: a wheel ray never lands on
        its top, so a car that meets it slides along its face. A lower kerb (it was 0.5 m,
        just above the chassis floor) let the wheel rays climb it and left the car
        straddling it, floor on the kerb and outer wheels over the edge, for good."""
        out = []
        kerb_h = 1.0
        y = DECK_THICKNESS / 2.0 + kerb_h / 2.0
        if sides is None:
            sides = {side: (side * (width / 2.0 + 0.2), length) for side in (-1, 1)}
        for side, label in ((-1, "KerbL"), (1, "KerbR")):
            x, kerb_len = sides[side]
            blocks = []
            step = 3.0
            count = int(kerb_len // (2 * step))
            for i in range(count):
                z = -kerb_len / 2.0 + step * (2 * i + 0.5) + step / 2
                blocks.append(visual(f"Stripe{i + 1}", [0, 0.02, z - 0.0], [0.44, kerb_h + 0.02, step],
                                     self.theme["kerbB"]))
            k = box(label, [x, y, 0], [0.4, kerb_h, kerb_len], self.theme["kerbA"],
                    children=blocks or None)
            out.append(k)
        return out

    def curve_kerbs(self, radius, step_deg, sign):
        """Kerbs of one curve slab, in the slab's frame (its centre on the chord of the step).

        Each kerb's face is the chord of its edge circle between the step's two angles, so
        the faces of neighbouring slabs, and of the straights before and after, meet
        corner to corner exactly at the deck's edge. Kerbs laid along the slab instead
        overlapped at the joints, and the end of the next one stood a few centimetres into
        the lane: a car sliding along the inner kerb ran into it head-on and stopped dead."""
        half = math.radians(abs(step_deg)) / 2.0
        sides = {}
        for side in (-1, 1):
            inner = side == sign
            r = radius - self.width / 2.0 if inner else radius + self.width / 2.0
            face = sign * math.cos(half) * (radius - r)
            sides[side] = (face + side * 0.2, 2.0 * r * math.sin(half))
        return sides

    def straight(self, p):
        length = float(p["length"])
        self.deck(length, width=p.get("width"))
        steps = max(1, int(length // 40))
        for i in range(1, steps + 1):
            self.waypoint(self.car_point(length * i / steps), p.get("speed", 0))
        self.pillar(length / 2)
        self.c.advance(length)

    def pillar(self, along):
        depth = 22.0
        p = self.c.at(along, 0, -DECK_THICKNESS - depth / 2.0)
        self.objects.append(visual(self.name("Pillar"), p, [1.6, depth, 1.6], self.theme["pillar"], mesh="cylinder"))

    def curve(self, p, banked=False):
        angle = float(p["angle"])
        radius = float(p["radius"])
        bank = float(p.get("bank", 14.0)) if banked else 0.0
        n = max(2, int(math.ceil(abs(angle) / 10.0)))
        d = angle / n
        sign = 1 if angle > 0 else -1
        cx, _, cz = self.c.at(0, sign * radius)
        for i in range(n):
            h0 = self.c.h
            h1 = h0 + d
            # Each slab spans the chord of its step, lengthened so that the outer edges meet.
            chord = 2 * radius * math.sin(math.radians(abs(d)) / 2)
            length = chord * (radius + self.width / 2) / radius + 0.4
            hm = h0 + d / 2
            start = self.c.pos()
            end_angle = math.radians(h1)
            # The point on the arc at the end of this step.
            ex = cx - sign * radius * math.cos(end_angle)
            ez = cz + sign * radius * math.sin(end_angle)
            mid = ((start[0] + ex) / 2, self.c.y - DECK_THICKNESS / 2.0, (start[2] + ez) / 2)
            roll = 0.0
            if banked:
                roll = -sign * bank * math.sin(math.pi * (i + 0.5) / n)
            self.deck(length, heading=hm, roll=roll, centre=mid, name="Bank" if banked else "Curve",
                      kerb_sides=self.curve_kerbs(radius, d, sign))
            self.c.x, self.c.z, self.c.h = ex, ez, h1
            self.waypoint(self.car_point(), p.get("speed", 0))
        if banked:
            self.hazards.add("banked")

    def ramp(self, length, rise, width=None, name="Ramp"):
        """A sloped slab from the cursor's height to rise metres above (or below) it."""
        slope = math.atan2(rise, length)
        pitch = -math.degrees(slope)
        span = math.hypot(length, rise) + 0.3
        mid = self.c.at(length / 2.0, 0, rise / 2.0)
        f = self.c.fwd()
        # The slab's top face runs through mid: move its centre half a thickness along the
        # slope's normal, which leans back against the direction of travel.
        nx, ny, nz = (-f[0] * math.sin(slope), math.cos(slope), -f[2] * math.sin(slope))
        centre = (mid[0] - nx * DECK_THICKNESS / 2, mid[1] - ny * DECK_THICKNESS / 2, mid[2] - nz * DECK_THICKNESS / 2)
        self.deck(span, width=width, pitch=pitch, centre=centre, name=name)
        self.c.advance(length)
        self.c.y += rise

    def ramp_piece(self, p):
        length, rise = float(p["length"]), float(p["rise"])
        self.waypoint(self.car_point(), p.get("speed", 0))
        self.ramp(length, rise)
        self.waypoint(self.car_point(), p.get("speed", 0))
        self.hazards.add("ramp")

    def jump(self, p):
        length, rise, gap = float(p.get("length", 12)), float(p["rise"]), float(p["gap"])
        drop = float(p.get("drop", rise))
        speed = p.get("speed", 0)
        self.ramp(length, rise, name="Kicker")
        self.waypoint(self.car_point(), speed, radius=2.5)
        self.sign(2.0, "warn")
        self.c.advance(gap)
        self.c.y -= drop
        land = float(p.get("landing", 40))
        self.deck(land, name="Landing")
        self.waypoint(self.car_point(land * 0.6), speed)
        self.pillar(land / 2)
        self.c.advance(land)
        self.hazards.add("jump")

    def beam(self, p):
        length = float(p["length"])
        w0 = float(p.get("from", self.width))
        w1 = float(p["to"])
        parts = int(p.get("parts", 4))
        seg = length / parts
        speed = p.get("speed", 9)
        for i in range(parts):
            w = w0 + (w1 - w0) * (i + 1) / parts
            self.deck(seg + 0.05, width=w, kerbs=False, color=self.theme["beam"], name="Beam")
            edge = []
            for s in (-1, 1):
                edge.append(visual(f"Edge{s + 1}", self.c.at(seg / 2, s * (w / 2 - 0.1), 0.01),
                                   [0.2, 0.04, seg], self.theme["kerbB"], rotation=[0, self.c.h, 0],
                                   emissive=self.theme["kerbB"]))
            self.objects.extend(edge)
            self.c.advance(seg)
            self.waypoint(self.car_point(), speed)
        self.hazards.add("beam")

    def platform(self, p):
        gap = float(p["gap"])
        plen = float(p.get("platformLength", 10))
        ride = gap - plen
        if ride <= 0:
            raise LevelError(f"level {self.n}: a platform gap must be longer than the platform")
        seconds = float(p.get("seconds", max(3.0, ride / 5.0)))
        name = self.name("MovingPlatform")
        h = self.c.h
        start = self.c.at(plen / 2, 0, CAR_HEIGHT)
        end = self.c.at(gap - plen / 2, 0, CAR_HEIGHT)
        self.waypoint(self.car_point(), 6)
        chevrons = []
        for i in range(3):
            chevrons.append(visual(f"Chevron{i + 1}", [0, -CAR_HEIGHT + 0.03, -2.5 + 2.5 * i], [4.0, 0.04, 0.6],
                                   self.theme["accent"], emissive=self.theme["accent"]))
        deck_children = chevrons
        o = {
            "name": name,
            "position": r3(start),
            "rotation": rot(0, h, 0),
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 1.5], "size": [7, 2.5, 4.0]},
                {"type": "Animator", "triggers": [{"name": "Platform1", "clip": "Ride"}],
                 "clips": [{"name": "Ride", "wrap": "once",
                            "tracks": [{"path": "", "property": "position", "keys": [
                                {"time": 0, "value": r3(start), "ease": "easeInOutSine"},
                                {"time": round(seconds, 2), "value": r3(end)}]}],
                            "events": [{"time": round(seconds, 2), "method": "PlatformReached"}]}]},
                {"type": "PlatformMover", "triggerObj": ".", "anim": ".", "platformCamera": "./PlatformCamera"},
                {"type": "PlatoformStopped"},
            ],
            "children": [
                {"name": "Deck", "position": [0, -CAR_HEIGHT - DECK_THICKNESS / 2, 0],
                 "components": [
                     {"type": "MeshRenderer", "mesh": "box", "size": [self.width, DECK_THICKNESS, plen],
                      "material": {"color": self.theme["platform"]}},
                     {"type": "BoxCollider", "size": [self.width, DECK_THICKNESS, plen], "friction": 0.9}]},
                {"name": "Markings", "children": deck_children},
                {"name": "RailL", "position": [-self.width / 2 + 0.15, -CAR_HEIGHT + 0.4, 0],
                 "components": [{"type": "MeshRenderer", "mesh": "box", "size": [0.3, 0.8, plen],
                                 "material": {"color": self.theme["accent"]}}]},
                {"name": "RailR", "position": [self.width / 2 - 0.15, -CAR_HEIGHT + 0.4, 0],
                 "components": [{"type": "MeshRenderer", "mesh": "box", "size": [0.3, 0.8, plen],
                                 "material": {"color": self.theme["accent"]}}]},
                {"name": "Beacon", "position": [0, 2.6, plen / 2 - 0.5],
                 "components": [{"type": "MeshRenderer", "mesh": "sphere", "size": [0.5, 0.5, 0.5],
                                 "material": {"color": self.theme["accent"], "emissive": self.theme["accent"]}},
                                {"type": "Pingpong"}]},
                {"name": "PlatformCamera", "position": [0, 5, -14], "rotation": [14, 0, 0],
                 "components": [{"type": "Camera", "depth": -1, "fieldOfView": 60}]},
            ],
        }
        self.objects.append(o)
        # The ride point lies inside the pick-up volume (local z 1.5 of 4 m).
        self.waypoint(self.c.at(plen / 2 + 1.5, 0, CAR_HEIGHT), 4, ride=True, name="Ride")
        for pt in (start, end):
            self.grow(pt, self.width)
        self.c.advance(gap)
        self.waypoint(self.car_point(8), 10)
        self.hazards.add("platform")

    def hazard_run(self, p, spacing, first_side, deck_name, place):
        """A wide deck with count hazards along it on alternate halves; the autopilot takes
        the other half past each. place(along, side, lane, wide) lays one hazard."""
        count = int(p["count"])
        spacing = float(p.get("spacing", spacing))
        lead = 10.0
        length = lead * 2 + spacing * (count - 1)
        wide = max(self.width, 10.0)
        self.deck(length, width=wide, name=deck_name)
        lane = wide / 4
        speed = p.get("speed", 9)
        first = p.get("firstSide", first_side)
        for i in range(count):
            along = lead + spacing * i
            side = first if i % 2 == 0 else -first
            place(along, side, lane, wide)
            self.waypoint(self.car_point(along - 4, -side * lane), speed)
            self.waypoint(self.car_point(along + 2, -side * lane), speed)
        self.c.advance(length)
        self.waypoint(self.car_point(), speed)

    def hammers(self, p):
        gantry = []

        def place(along, side, lane, wide):
            # The hammer hangs over one half of the deck and swings across it; the car
            # takes the other half.
            pivot = self.c.at(along, side * lane * 1.2, 5.8)
            # The swing's clip sets the hammer's own rotation, so the turn to the track's
            # heading sits on a mount above it.
            self.objects.append({"name": self.name("HammerMount"), "position": r3(pivot),
                                 "rotation": rot(0, self.c.h, 0),
                                 "children": [{"prefab": "hammer_gate", "name": self.name("Hammer")}]})
            g = self.c.at(along, 0, 6.6)
            gantry.append(visual(self.name("Gantry"), g, [wide + 1.5, 0.5, 0.6], self.theme["hazard"],
                                 rotation=[0, self.c.h, 0]))
            for s in (-1, 1):
                gantry.append(visual(self.name("GantryLeg"), self.c.at(along, s * (wide / 2 + 0.6), 3.3),
                                     [0.5, 6.6, 0.5], self.theme["hazard"], rotation=[0, self.c.h, 0]))

        self.hazard_run(p, 16, 1, "HammerDeck", place)
        self.objects.extend(gantry)
        self.hazards.add("hammer")

    def obstacles(self, p):
        def place(along, side, lane, wide):
            base = self.c.at(along, side * lane * 1.1, 1.0)
            top = (base[0], base[1] + 2.5, base[2])
            self.objects.append({
                "name": self.name("Obstacle"), "position": r3(base), "rotation": rot(0, self.c.h, 0),
                "components": [
                    {"type": "MeshRenderer", "mesh": "box", "size": [3.2, 2, 2],
                     "material": {"color": self.theme["hazard"], "emissive": "#300000ff"}},
                    {"type": "BoxCollider", "size": [3.2, 2, 2]},
                    {"type": "Animator", "defaultClip": "Bob", "clips": [{
                        "name": "Bob", "wrap": "pingpong", "tracks": [{"path": "", "property": "position", "keys": [
                            {"time": 0, "value": r3(base), "ease": "easeInOutSine"},
                            {"time": 1.2, "value": r3(top)}]}]}]},
                    {"type": "RandomAnimEnabler"}],
                "children": [visual("Band", [0, 0, 0], [3.25, 0.5, 2.05], "#1b1b1bff")]})

        self.hazard_run(p, 14, -1, "ObstacleDeck", place)
        self.hazards.add("obstacle")

    def shake(self, p):
        length = float(p["length"])
        self.objects.append(trigger(self.name("ShakeStart"), self.c.at(0.5, 0, 2), [self.width, 4, 1], self.c.h,
                                    tag="ShakeCamera"))
        self.deck(length, name="RumbleDeck", color=self.theme.get("rumble", self.theme["deck"]))
        strips = int(length // 3)
        for i in range(strips):
            self.objects.append(visual(self.name("Rumble"), self.c.at(1.5 + 3 * i, 0, 0.02),
                                       [self.width - 0.6, 0.05, 0.8], self.theme["kerbB"],
                                       rotation=[0, self.c.h, 0]))
        self.waypoint(self.car_point(length), p.get("speed", 0))
        self.c.advance(length)
        self.objects.append(trigger(self.name("ShakeStop"), self.c.at(-0.5, 0, 2), [self.width, 4, 1], self.c.h,
                                    tag="StopShakeCamera"))
        self.hazards.add("shake")

    def save_point(self, p):
        name = self.name("SavePoint")
        flags = []
        for s, label in ((-1, "PoleL"), (1, "PoleR")):
            flags.append({"name": label, "position": [s * (self.width / 2 + 0.6), 0, 0], "components": [
                {"type": "MeshRenderer", "mesh": "cylinder", "size": [0.2, 4.5, 0.2],
                 "material": {"color": "#e8e8e8ff"}}],
                "children": [visual("Flag", [-s * 0.55, 1.7, 0], [1.0, 0.7, 0.06], self.theme["save"],
                                    emissive=self.theme["save"])]})
        flags.append(visual("Banner", [0, 2.2, 0], [self.width + 1.2, 0.6, 0.1], self.theme["save"],
                            emissive="#103010ff"))
        self.objects.append(trigger(name, self.c.at(0, 0, 2.0), [self.width, 4, 1], self.c.h, tag="SavePoint",
                                    children=flags))
        self.save_points.append(len(self.waypoints))

    def camera_effect(self, p):
        self.objects.append(trigger(self.name("CameraEffectsZone"), self.c.at(0, 0, 2.0), [self.width, 4, 1],
                                    self.c.h, tag="Untagged", extra=[{"type": "CameraEffects"}]))

    def sign(self, along, kind):
        side = self.width / 2 + 3.0
        color = self.theme["accent"] if kind == "go" else "#ffb000ff"
        self.objects.append({
            "name": self.name("PulseSign"), "position": r3(self.c.at(along, side, 2.5)),
            "rotation": rot(0, self.c.h, 0),
            "components": [{"type": "MeshRenderer", "mesh": "box", "size": [1.6, 1.6, 0.2],
                            "material": {"color": color, "emissive": "#4a3500ff"}},
                           {"type": "Pingpong"}],
            "children": [visual("Post", [0, -2.0, 0.12], [0.2, 2.5, 0.1], "#303030ff"),
                         visual("Mark", [0, 0, -0.11], [0.3, 1.0, 0.02], "#1b1b1bff")]})

    def finish(self, p):
        w = self.width
        arch = [
            visual("ArchL", [-w / 2 - 0.6, 1, 0], [0.6, 6, 0.6], self.theme["arch"]),
            visual("ArchR", [w / 2 + 0.6, 1, 0], [0.6, 6, 0.6], self.theme["arch"]),
            visual("ArchTop", [0, 4.2, 0], [w + 1.8, 1.0, 0.6], self.theme["arch"], emissive=self.theme["arch"]),
            visual("Checker1", [-w / 4, 4.2, -0.32], [w / 2, 0.5, 0.04], "#111111ff"),
            visual("Checker2", [w / 4, 4.2, -0.32], [w / 2, 0.5, 0.04], "#ffffffff", unlit=True),
            {"name": "FinishBurst", "active": False, "position": [0, 4.5, 0],
             "components": [{"type": "ParticleSystem"}]},
        ]
        self.objects.append(trigger("LevelCompleteCollider", self.c.at(0, 0, 2.0), [w, 4, 2], self.c.h,
                                    children=arch))
        self.objects.append(visual("FinishLine", self.c.at(0, 0, 0.02), [w, 0.03, 1.2], "#ffffffff",
                                   rotation=[0, self.c.h, 0], unlit=True))
        self.waypoint(self.car_point(), p.get("speed", 0))
        run_out = 30.0
        self.deck(run_out, name="RunOut")
        self.waypoint(self.car_point(run_out - 4), 6)
        self.c.advance(run_out)
        self.finished = True

    # -- the whole level ---------------------------------------------------------------

    def build(self):
        sp = self.spec
        start = self.c.pos()
        back = float(sp.get("runUp", 8))
        self.c.advance(-back)
        self.deck(back + 0.01, name="StartDeck")
        self.c.x, self.c.y, self.c.z = start
        self.objects.append({"name": "StartPos", "position": r3(self.c.at(0, 0, CAR_HEIGHT)),
                             "rotation": rot(0, self.c.h, 0)})
        self.objects.append(visual("StartLine", self.c.at(3, 0, 0.02), [self.width, 0.03, 0.6], "#ffffffff",
                                   rotation=[0, self.c.h, 0], unlit=True))
        self.sign(6, "go")
        handlers = {
            "straight": self.straight,
            "curve": lambda p: self.curve(p, False),
            "banked": lambda p: self.curve(p, True),
            "ramp": self.ramp_piece,
            "jump": self.jump,
            "beam": self.beam,
            "platform": self.platform,
            "hammers": self.hammers,
            "obstacles": self.obstacles,
            "shake": self.shake,
            "savepoint": self.save_point,
            "cameraEffect": self.camera_effect,
            "sign": lambda p: self.sign(float(p.get("along", 4)), "warn"),
            "finish": self.finish,
        }
        for i, p in enumerate(sp["pieces"]):
            kind = p.get("type")
            if kind not in handlers:
                raise LevelError(f"level {self.n}: piece {i + 1} has an unknown type '{kind}'")
            if self.finished:
                raise LevelError(f"level {self.n}: piece {i + 1} comes after the finish")
            handlers[kind](p)
        if not self.finished:
            raise LevelError(f"level {self.n}: no finish")
        for want in sp.get("hazards", []):
            if want not in self.hazards:
                raise LevelError(f"level {self.n}: the level should show a {want} but has none")
        if self.n == 1 and self.hazards - {"banked"}:
            raise LevelError(f"level 1 teaches the controls and holds no hazard, found {sorted(self.hazards)}")
        if self.n >= 3 and not self.save_points:
            raise LevelError(f"level {self.n}: no save point")
        lo, hi = self.minmax
        fall_y = lo[1] - 14
        centre = [(lo[0] + hi[0]) / 2, fall_y, (lo[2] + hi[2]) / 2]
        size = [hi[0] - lo[0] + 160, 2, hi[2] - lo[2] + 160]
        self.objects.append({"name": "LevelFailCollider", "position": r3(centre), "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": r3(size)}]})
        self.objects.append(visual("Ground", [centre[0], fall_y - 30, centre[2]], [size[0] * 3, 0.1, size[2] * 3],
                                   self.theme["ground"], mesh="plane"))
        sky = sp["sky"]
        env = {"type": "SceneEnvironment", "fog": True, "fogColor": sp["fog"]["color"],
               "fogStartDistance": sp["fog"]["start"], "fogEndDistance": sp["fog"]["end"],
               "skybox": sky, "ambientSkyColor": sp["ambient"]}
        return {
            "name": f"Level{self.n}",
            "active": False,
            "components": [{"type": "LevelDetails", "startingPos": "./StartPos", "levelName": sp["name"],
                            "parSeconds": sp["par"]}, env],
            "children": self.objects + [{"name": "Path", "components": [{"type": "WaypointPath"}],
                                         "children": self.waypoints}],
        }


def car_look(car):
    """The visible car: body, cabin, trim and wheels, shared by the level and the showroom."""
    b = car["body"]
    L, W, H = b["length"], b["width"], b["height"]
    wb, tw, wr = car["handling"]["wheelBase"], car["handling"]["trackWidth"], car["handling"]["wheelRadius"]
    wheel_w = car.get("wheelWidth", 0.32)
    children = [
        visual("Body", [0, 0, 0], [W, H, L], b["color"]),
        visual("Nose", [0, -H * 0.1, L / 2 + 0.25], [W * 0.92, H * 0.7, 0.5], b["color"], mesh="box"),
        visual("Cabin", [0, H / 2 + car["cabin"]["height"] / 2, car["cabin"].get("offset", -0.3)],
               [W * car["cabin"].get("widthShare", 0.8), car["cabin"]["height"], car["cabin"]["length"]],
               car["cabin"]["color"]),
        visual("Stripe", [0, H / 2 + 0.01, 0], [car.get("stripeWidth", 0.35), 0.03, L * 0.98], car["trim"]),
        visual("LampL", [-W * 0.32, 0.02, L / 2 + 0.5], [0.35, 0.14, 0.05], "#fff6c8ff", emissive="#fff0b0ff"),
        visual("LampR", [W * 0.32, 0.02, L / 2 + 0.5], [0.35, 0.14, 0.05], "#fff6c8ff", emissive="#fff0b0ff"),
        visual("TailL", [-W * 0.32, 0.05, -L / 2 - 0.01], [0.35, 0.14, 0.05], "#ff2020ff", emissive="#a00000ff"),
        visual("TailR", [W * 0.32, 0.05, -L / 2 - 0.01], [0.35, 0.14, 0.05], "#ff2020ff", emissive="#a00000ff"),
    ]
    if car.get("spoiler"):
        children.append(visual("Spoiler", [0, H / 2 + 0.35, -L / 2 + 0.25], [W * 0.95, 0.08, 0.45], car["trim"]))
        for s in (-1, 1):
            children.append(visual(f"SpoilerPost{'L' if s < 0 else 'R'}", [s * W * 0.3, H / 2 + 0.17, -L / 2 + 0.25],
                                   [0.08, 0.3, 0.2], car["trim"]))
    if car.get("roofBar"):
        children.append(visual("RoofBar", [0, H / 2 + car["cabin"]["height"] + 0.08, car["cabin"].get("offset", -0.3)],
                               [W * 0.85, 0.1, 0.18], car["trim"]))
    if car.get("bullbar"):
        children.append(visual("BullBar", [0, -0.05, L / 2 + 0.6], [W * 1.02, 0.35, 0.15], car["trim"]))
    y = -(car["handling"].get("suspensionRest", 0.45))
    for label, x, z in (("WheelFL", -tw / 2, wb / 2), ("WheelFR", tw / 2, wb / 2),
                        ("WheelRL", -tw / 2, -wb / 2), ("WheelRR", tw / 2, -wb / 2)):
        # The controller turns the wheel object (steer, then spin about its x axis), so
        # the tyre lies on its side one level below it.
        tyre = {"name": "Tyre", "rotation": [0, 0, 90], "components": [
            {"type": "MeshRenderer", "mesh": "cylinder", "size": r3([wr * 2, wheel_w, wr * 2]),
             "material": {"color": car.get("tyre", "#1c1c1cff")}}],
            "children": [visual("Hub", [0, 0, 0], r3([wr * 1.1, wheel_w + 0.04, wr * 1.1]), car["hub"], mesh="cylinder"),
                         visual("Spoke", [0, 0, 0], r3([wr * 1.8, wheel_w + 0.06, 0.12]), car["hub"])]}
        children.append({"name": label, "position": r3([x, y, z]), "children": [tyre]})
    return {"name": "CarLook", "children": children}


def car_object(index, car):
    h = car["handling"]
    b = car["body"]
    controller = {"type": "CarController", "wheels": ["./WheelFL", "./WheelFR", "./WheelRL", "./WheelRR"],
                  "chassisSize": [b["width"], b["height"], b["length"]]}
    controller.update(h)
    return {
        "prefab": f"car_look_{index}",
        "name": f"Car{index}",
        "tag": "Player",
        "active": False,
        "position": [0, 10.75, 0],
        "components": [
            {"type": "Rigidbody", "mass": h["mass"], "centerOfMass": h.get("centerOfMass", [0, -0.25, 0])},
            {"type": "BoxCollider", "size": [b["width"], b["height"], b["length"]], "friction": 0.4},
            controller,
            {"type": "CarHandler"},
            {"type": "Autopilot"},
            {"type": "BlobShadow", "radius": round(b["length"] * 0.55, 2)},
        ],
    }


def write_png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    return png


def surface_pixel(x, y):
    # u (x here) runs along the deck, v (y) across it: a light band across the deck every
    # tile shows speed, a dashed centre line shows the way, light grain keeps it from
    # looking flat. Grey, so the material colour tints it per level.
    n = ((x * 73856093) ^ (y * 19349663)) & 0xFF
    g = 200 + (n % 24)
    if 4 <= x < 12:
        g = 250
    if 29 <= y <= 34 and 20 <= x < 44:
        g = 255
    if y < 3 or y > 60:
        g = 150
    return (g, g, g)


def load_json(path):
    try:
        with open(path) as f:
            return json.load(f)
    except json.JSONDecodeError as e:
        raise LevelError(f"{os.path.relpath(path, ROOT)}:{e.lineno}: {e.msg}")


GENERATED_BY = "tools/levelgen/levelgen.py"


def generated(source, obj):
    """The object as a prefab file that says where it comes from (the loader ignores the mark)."""
    return json.dumps(dict({"generated": f"{GENERATED_BY} from {source}; edit that, then run make levels"},
                           **obj), indent=1) + "\n"


def level_prefab(n):
    return f"prefabs/levels/level_{n:02d}"


def car_prefab(i):
    return f"prefabs/cars/car_{i}"


def scene_prefabs(objects, found):
    for o in objects:
        if not isinstance(o, dict):
            continue
        if isinstance(o.get("prefab"), str):
            name = o["prefab"]
            found.add(name[:-5] if name.endswith(".json") else name)
        scene_prefabs(o.get("children") or [], found)
    return found


def check_scene(scene_path, n_cars, skies, ambients):
    """The hand-written level scene must hold one instance of every generated level and car,
    and its GameManager the lists that follow the levels. The tool never writes the scene, so
    these are reported for the maker to mend by hand."""
    rel = os.path.relpath(scene_path, ROOT)
    scene = load_json(scene_path)
    problems = []
    found = scene_prefabs(scene.get("objects", []), set())
    wanted = [car_prefab(i + 1) for i in range(n_cars)] + [level_prefab(n) for n in range(1, LEVEL_COUNT + 1)]
    for name in wanted:
        if name not in found:
            problems.append(f"{rel} lacks an instance of the generated prefab '{name}'")
    managers = [o for o in scene.get("objects", []) if isinstance(o, dict) and o.get("name") == "GameManager"]
    comps = [c for o in managers for c in o.get("components", []) if c.get("type") == "GameManager"]
    if len(comps) != 1:
        problems.append(f"{rel} needs one top-level GameManager object with a GameManager component")
    else:
        gm = comps[0]
        expect = {
            "myCars": [f"Car{i + 1}" for i in range(n_cars)],
            "myLevels": [f"Levels/Level{n}" for n in range(1, LEVEL_COUNT + 1)],
            "skyBoxMaterials": skies,
            "skyboxColor": ambients,
        }
        for field, value in expect.items():
            if gm.get(field) != value:
                problems.append(f"{rel}: GameManager.{field} must be {json.dumps(value)}")
    return problems


def build_all(levels_dir):
    cars = load_json(os.path.join(levels_dir, "cars.json"))["cars"]
    if len(cars) != 5:
        raise LevelError("cars.json must list five cars")
    files = {}
    skies, ambients = [], []
    for n in range(1, LEVEL_COUNT + 1):
        name = f"level{n:02d}.json"
        spec = load_json(os.path.join(levels_dir, name))
        level = LevelBuilder(n, spec).build()
        if spec["sky"] in skies:
            raise LevelError(f"level {n}: the sky repeats an earlier level's")
        skies.append(spec["sky"])
        ambients.append(spec["ambient"])
        files[os.path.join(ROOT, "assets", level_prefab(n) + ".json")] = generated(f"assets/levels/{name}", level)
    for i, c in enumerate(cars):
        files[os.path.join(PREFABS, f"car_look_{i + 1}.json")] = generated("assets/levels/cars.json", car_look(c))
        files[os.path.join(ROOT, "assets", car_prefab(i + 1) + ".json")] = generated(
            "assets/levels/cars.json", car_object(i + 1, c))
    files[SURFACE_PNG] = write_png(SURFACE_PNG, 64, 64, surface_pixel)
    return files, len(cars), skies, ambients


def option(argv, flag, what):
    """The folder or file after flag (made absolute), None when flag is absent."""
    if flag not in argv:
        return None
    i = argv.index(flag)
    if i + 1 >= len(argv):
        raise LevelError(f"{flag} needs {what}")
    return os.path.abspath(argv[i + 1])


def main(argv):
    check = "--check" in argv
    try:
        levels_dir = option(argv, "--levels", "a folder")
        scene_path = option(argv, "--scene", "a scene file")
        if (levels_dir or scene_path) and not check:
            raise LevelError("--levels and --scene are for --check only; the shipped files come from assets/")
        files, n_cars, skies, ambients = build_all(levels_dir or LEVELS_DIR)
        problems = check_scene(scene_path or SCENE, n_cars, skies, ambients)
    except LevelError as e:
        print(f"levelgen: {e}", file=sys.stderr)
        return 2
    except KeyError as e:
        print(f"levelgen: a level or car file lacks the field {e}", file=sys.stderr)
        return 2
    except (ValueError, TypeError, OSError) as e:
        print(f"levelgen: {e}", file=sys.stderr)
        return 2
    stale = []
    for path, content in files.items():
        data = content if isinstance(content, bytes) else content.encode()
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old != data:
            stale.append(os.path.relpath(path, ROOT))
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)
    if check and stale:
        print("levelgen: out of date, run make levels: " + ", ".join(stale), file=sys.stderr)
    if not check:
        print(f"levelgen: wrote {len(stale)} file(s)")
    for p in problems:
        print(f"levelgen: {p}", file=sys.stderr)
    return 1 if problems or (check and stale) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
